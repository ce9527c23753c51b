/*
 * On execution, forwards each error signal of the account controller to the callback through the
 * context.
 */
#include "authorizationerrorconnector.h"

namespace Interactor::Action {

IA_AuthorizationErrorConnector::IA_AuthorizationErrorConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_AuthorizationErrorConnector::execute()
{
    connectToContext(&service<AccountController>(), &AccountController::error, m_callback);
}

} // namespace Interactor::Action
