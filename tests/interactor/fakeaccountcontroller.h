/*
 * Stands in for the account controller. The overriding methods record what the facade asks of it:
 * the arguments of each sign-in, and counts of everything else. Two optional callbacks let a test
 * act at the moment of a sign-out or an account-info refresh. The inherited state setters are made
 * public so a test sets the states itself. FacadeWithFakeController installs the fake through the
 * controller factory hook and gives the test typed access to it.
 */
#pragma once

#include "accountcontroller.h"
#include "interactor.h"

#include <QList>
#include <QString>

#include <functional>

// Plays the account controller: the test decides its state and reads what
// the facade asked of it.
class FakeAccountController : public AccountController
{
    Q_OBJECT

public:
    // One Authorize call as received; authorizations keeps them in call order.
    struct Authorization
    {
        QString login;
        QString password;
        bool silent = true;
    };

    using AccountController::AccountController;
    using AccountController::setAuthorizationState;
    using AccountController::setConnection;
    using AccountController::setCustomerStatus;
    using AccountController::setPhoneNumberState;
    using AccountController::setRegisterStatus;

    void Authorize(const QString &login, const QString &password, bool silent) override
    {
        authorizations.append({login, password, silent});
    }
    void Unauthorize() override
    {
        ++unauthorizations;
        // The hook is optional: an empty std::function is skipped, so a test that only counts need
        // not set it.
        if (onUnauthorize)
            onUnauthorize();
    }
    void UpdateAccountInfo() override
    {
        ++accountInfoUpdates;
        if (onUpdateAccountInfo)
            onUpdateAccountInfo();
    }
    void saveCurrentAccountId(int) override { }
    void SetPhoneNumberBuyingState() override { ++phoneNumberBuyingRequests; }
    void onSipCredentialsRefused() override { ++sipCredentialsRefusals; }

    QList<Authorization> authorizations;
    int unauthorizations = 0;
    std::function<void()> onUnauthorize;
    int accountInfoUpdates = 0;
    std::function<void()> onUpdateAccountInfo;
    int phoneNumberBuyingRequests = 0;
    int sipCredentialsRefusals = 0;
};

// The facade with the fake in place of the product's controller.
class FacadeWithFakeController : public Interactor::Interactor
{
public:
    // The static_cast relies on createAccountController below having made the controller the
    // facade uses.
    FakeAccountController &controller() { return static_cast<FakeAccountController &>(accountController()); }

protected:
    AccountController *createAccountController() override { return new FakeAccountController(this); }
};
