#include "authorizationstateconnector.h"

namespace Interactor::Action {

IA_AuthorizationStateConnector::IA_AuthorizationStateConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_AuthorizationStateConnector::execute()
{
    AccountController &controller = service<AccountController>();
    // Both deliveries cross to the context's thread through one queue, so the
    // value of this moment always arrives before any later change.
    connectToContext(&controller, &AccountController::authorizationStateChanged, m_callback);
    connectToContext(this, &IA_AuthorizationStateConnector::currentState, m_callback);
    emit currentState(controller.authorizationState());
}

} // namespace Interactor::Action
