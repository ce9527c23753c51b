#include "interactorerroroccuredconnector.h"

#include "interactor.h"

namespace Interactor::Action {

IA_InteractorErrorOccuredConnector::IA_InteractorErrorOccuredConnector(const QObject *context,
                                                                       Callback callback)
    : m_callback(std::move(callback))
{
    // The guard's lifetime follows the context; the context itself is not
    // changed through it.
    if (context)
        setContext(const_cast<QObject *>(context));
}

void IA_InteractorErrorOccuredConnector::runWithInteractor(QPointer<Interactor> &interactor)
{
    // The context lives in another thread and may go at any moment: this
    // thread connects to its guard, which lives until the run has ended.
    if (!contextGuard() || !m_callback)
        return;
    connectToContext(interactor.data(), &Interactor::errorOccured, m_callback);
}

} // namespace Interactor::Action
