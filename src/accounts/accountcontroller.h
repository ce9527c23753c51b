#pragma once

#include <QObject>
#include <QString>

// Signs the user's accounts in and out of the web API and keeps the current
// account's information fresh. Lives on the interactor's worker thread as a
// child of the facade.
//
// The interface the facade relies on; the business variant that talks to the
// web API derives from it.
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
    };
    Q_ENUM(Error)

    enum PhoneNumberState { UnknownPhoneNumber = 0, NotBought = 1, Buying = 2, Updating = 3, Bought = 4 };
    Q_ENUM(PhoneNumberState)

    using QObject::QObject;

    AuthorizationState authorizationState() const { return m_authorizationState; }

    virtual void Authorize(const QString &login, const QString &password, bool silent) = 0;
    virtual void Unauthorize() = 0;
    virtual void UpdateAccountInfo() = 0;
    virtual void saveCurrentAccountId(int id) = 0;

Q_SIGNALS:
    void authorizationStateChanged(AccountController::AuthorizationState state);
    void authorized();
    void unauthorized();
    void error(AccountController::Error error, int code);
    void sipCredentials(const QString &identity, const QString &password);
    void accountBillingChanged(QString billing);
    void accountInfoUpdated();
    void phoneNumberStateChanged(AccountController::PhoneNumberState state);

protected:
    // Records the state and announces a change.
    void setAuthorizationState(AccountController::AuthorizationState state);

private:
    AuthorizationState m_authorizationState = UnauthorizedState;
};
