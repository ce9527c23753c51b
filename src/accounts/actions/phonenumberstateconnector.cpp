#include "phonenumberstateconnector.h"

namespace Interactor::Action {

IA_PhonenumberStateConnector::IA_PhonenumberStateConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_PhonenumberStateConnector::execute()
{
    AccountController &controller = service<AccountController>();
    // Both deliveries cross to the context's thread through one queue, so the
    // value of this moment always arrives before any later change.
    connectToContext(&controller, &AccountController::phoneNumberStateChanged, m_callback);
    connectToContext(this, &IA_PhonenumberStateConnector::currentState, m_callback);
    emit currentState(controller.phoneNumberState());
}

} // namespace Interactor::Action
