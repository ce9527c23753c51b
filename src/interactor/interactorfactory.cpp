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
            // Deleted at once as the thread ends, not later: what waits on the
            // facade (an action that lives on past its run) asks for its own
            // deletion when the facade goes, and the ending thread runs only
            // the deletions asked for before its last pass.
            QObject::connect(
                QThread::currentThread(), &QThread::finished, interactor, [interactor] { delete interactor; },
                Qt::DirectConnection);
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
