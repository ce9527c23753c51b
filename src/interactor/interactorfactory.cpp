#include "interactorfactory.h"

#include "accessor.h"
#include "interactor.h"
#include "workerthreadcontroller.h"

#include <QRunnable>
#include <QThread>

#include <functional>

namespace Interactor {

void Factory::createInThread(WorkerThread::Controller *controller, AccessorFactory *accessorFactory)
{
    class InteractorCreator : public QRunnable
    {
    public:
        explicit InteractorCreator(std::function<void(Interactor *)> callback)
            : m_callback(std::move(callback))
        {
            setAutoDelete(true);
        }

        void run() override
        {
            auto *interactor = new Interactor(nullptr);
            QObject::connect(QThread::currentThread(), &QThread::finished, interactor, &QObject::deleteLater);
            m_callback(interactor);
        }

    private:
        std::function<void(Interactor *)> m_callback;
    };

    // Registration happens on the worker thread, the only thread that reads
    // the factory's facade pointer.
    controller->execute(new InteractorCreator(
        [accessorFactory](Interactor *interactor) { accessorFactory->setInteractor(interactor); }));
}

} // namespace Interactor
