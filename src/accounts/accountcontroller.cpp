/*
 * Implements the base account controller's change-tracking setters and state naming. Each setter
 * ignores a value equal to the current one. Otherwise it logs the transition by enum key name,
 * stores the new value and emits the matching change signal, so slots that call the getters
 * already see the new value. The authorization setter also emits authorized() or unauthorized()
 * when it reaches those states. The phone-number buying hook only logs a warning in this base.
 */
#include "accountcontroller.h"

#include "accountslog.h"

#include <QMetaEnum>

namespace {
// Looks up the key through the enum's Q_ENUM metadata. A value with no declared key logs as "?"
// rather than passing a null pointer to the stream.
template<typename Enum> const char *nameOf(Enum value)
{
    const char *name = QMetaEnum::fromType<Enum>().valueToKey(value);
    return name ? name : "?";
}
} // namespace

// AuthorizedState leaves the switch and falls through to the return below, which also covers any
// value outside the three cases.
QString AccountController::stateToString(AuthorizationState state)
{
    switch (state) {
    case UnauthorizedState:
        return QStringLiteral("UnauthorizedState");
    case AuthorizingState:
        return QStringLiteral("AuthorizingState");
    case AuthorizedState:
        break;
    }
    return QStringLiteral("AuthorizedState");
}

void AccountController::SetPhoneNumberBuyingState()
{
    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "not followed by this controller";
}

// Moving to AuthorizingState emits only authorizationStateChanged, while the other two states also
// emit their own signal afterwards. Repeating the current state emits nothing at all.
void AccountController::setAuthorizationState(AuthorizationState state)
{
    if (state == m_authorizationState)
        return;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "changing state from" << nameOf(m_authorizationState)
                                  << "to" << nameOf(state);
    // Stored before emitting, so a slot reading authorizationState() sees the new state.
    m_authorizationState = state;
    emit authorizationStateChanged(state);
    if (state == UnauthorizedState)
        emit unauthorized();
    else if (state == AuthorizedState)
        emit authorized();
}

void AccountController::setRegisterStatus(const QString &status)
{
    if (status == m_registerStatus)
        return;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "from" << m_registerStatus << "to" << status;
    m_registerStatus = status;
    emit registerStatusChanged(status);
}

void AccountController::setConnection(Connection connection)
{
    if (connection == m_connection)
        return;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "from" << nameOf(m_connection) << "to"
                                  << nameOf(connection);
    m_connection = connection;
    emit connectionChanged(connection);
}

void AccountController::setPhoneNumberState(PhoneNumberState state)
{
    if (state == m_phoneNumberState)
        return;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "from" << nameOf(m_phoneNumberState) << "to"
                                  << nameOf(state);
    m_phoneNumberState = state;
    emit phoneNumberStateChanged(state);
}

void AccountController::setCustomerStatus(CustomerStatus status)
{
    if (status == m_customerStatus)
        return;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "from" << nameOf(m_customerStatus) << "to"
                                  << nameOf(status);
    m_customerStatus = status;
    emit customerStatusChanged(status);
}
