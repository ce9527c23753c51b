#include "interactorerroroccuredconnector.h"

#include "interactor.h"

namespace Interactor::Action {

IA_InteractorErrorOccuredConnector::IA_InteractorErrorOccuredConnector(const QObject *context,
                                                                       Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{ }

void IA_InteractorErrorOccuredConnector::runWithInteractor(QPointer<Interactor> &interactor)
{
    if (!m_context)
        return;
    // The context is the receiver: the connection ends with it, and a call
    // still queued for it is dropped when it goes.
    QObject::connect(interactor, &Interactor::errorOccured, m_context.data(), m_callback);
}

} // namespace Interactor::Action
