#include "customerstatusconnector.h"

namespace Interactor::Action {

IA_CustomerStatusConnector::IA_CustomerStatusConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_CustomerStatusConnector::execute()
{
    AccountController &controller = service<AccountController>();
    // Both deliveries cross to the context's thread through one queue, so the
    // value of this moment always arrives before any later change.
    connectToContext(&controller, &AccountController::customerStatusChanged, m_callback);
    connectToContext(this, &IA_CustomerStatusConnector::customerStatus, m_callback);
    emit customerStatus(controller.customerStatus());
}

} // namespace Interactor::Action
