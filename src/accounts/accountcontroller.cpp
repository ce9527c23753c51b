#include "accountcontroller.h"

void AccountController::setAuthorizationState(AuthorizationState state)
{
    if (state == m_authorizationState)
        return;
    m_authorizationState = state;
    emit authorizationStateChanged(state);
}
