#pragma once

#include "accountbase.h"
#include "remotesettings.h"

#include <QObject>
#include <QString>

// Signs the user's accounts in and out of the web API and keeps the current
// account's information fresh. Lives on the interactor's worker thread as a
// child of the facade.
//
// The interface the facade relies on, with the values the screens follow:
// each changes only through its setter, which announces a real change and
// nothing else. The business variant that talks to the web API derives from it.
class AccountController : public QObject
{
    Q_OBJECT

public:
    enum AuthorizationState { UnauthorizedState = 0, AuthorizingState = 1, AuthorizedState = 2 };
    Q_ENUM(AuthorizationState)

    enum Error {
        InvalidLoginPasswordError = 0,
        NoConnectionError = 1,
        InternalServerError = 2,
        PushTokenError = 3,
        UnknownError = 4,
        // The server kept refusing the signed-in session: sign in again.
        SessionEndedError = 5,
    };
    Q_ENUM(Error)

    enum PhoneNumberState { UnknownPhoneNumber = 0, NotBought = 1, Buying = 2, Updating = 3, Bought = 4 };
    Q_ENUM(PhoneNumberState)

    enum CustomerStatus {
        CS_Unknown = 0,
        CS_Updating = 1,
        CS_NeedSignContract = 2,
        CS_Active = 3,
        CS_Blocked = 4,
        CS_FinBlocked = 5,
    };
    Q_ENUM(CustomerStatus)

    // What keeps the signed-in account from what it needs (its line's SIP
    // credentials, its account information): nothing, no network, a server
    // that does not answer properly, or one that refuses.
    enum Connection { ConnectionAccessible = 0, NoConnection = 1, ServerFailing = 2, ServiceRefused = 3 };
    Q_ENUM(Connection)

    // Milestones of a self-registered customer reached in this run, as bits.
    enum RegistrationEvent { RegisteredCustomerAuthorized = 1, FirstPaymentAfterRegistration = 16 };

    using QObject::QObject;

    AuthorizationState authorizationState() const { return m_authorizationState; }
    QString registerStatus() const { return m_registerStatus; }
    Connection connection() const { return m_connection; }
    PhoneNumberState phoneNumberState() const { return m_phoneNumberState; }
    CustomerStatus customerStatus() const { return m_customerStatus; }

    static QString stateToString(AuthorizationState state);

    virtual void Authorize(const QString &login, const QString &password, bool registeredCustomer) = 0;
    virtual void Unauthorize() = 0;
    virtual void UpdateAccountInfo() = 0;
    virtual void saveCurrentAccountId(int id) = 0;
    // After a number was bought: follow it until the account presents it.
    // A controller that cannot follow it says so and changes nothing.
    virtual void SetPhoneNumberBuyingState();
    // The registrar refused the line's SIP credentials. A controller that
    // gets them from a server asks for them once more; a controller without
    // one has nothing to offer and changes nothing.
    virtual void onSipCredentialsRefused() { }

Q_SIGNALS:
    void authorizationStateChanged(AccountController::AuthorizationState state);
    void authorized();
    void unauthorized();
    void error(AccountController::Error error, int code);
    void sipCredentials(const QString &identity, const QString &password);
    void accountBillingChanged(QString billing);
    void accountInfoUpdated();
    void phoneNumberStateChanged(AccountController::PhoneNumberState state);
    void newRemoteSettingsReceived(const Model::RemoteSettings &settings);

    // The server finished setting the self-registered customer up.
    void accountRegistrationDone();
    void registerStatusChanged(QString status);
    void connectionChanged(AccountController::Connection connection);
    void customerStatusChanged(AccountController::CustomerStatus customerStatus);
    void accountUserTypeChanged(Model::Accounts::Base::Type type);

protected:
    // Records the state and announces a change; a change to signed out or
    // signed in is announced once more by unauthorized() or authorized().
    void setAuthorizationState(AccountController::AuthorizationState state);
    void setRegisterStatus(const QString &status);
    void setConnection(AccountController::Connection connection);
    void setPhoneNumberState(AccountController::PhoneNumberState state);
    void setCustomerStatus(AccountController::CustomerStatus status);

private:
    AuthorizationState m_authorizationState = UnauthorizedState;
    QString m_registerStatus;
    Connection m_connection = ConnectionAccessible;
    PhoneNumberState m_phoneNumberState = UnknownPhoneNumber;
    CustomerStatus m_customerStatus = CS_Unknown;
};
