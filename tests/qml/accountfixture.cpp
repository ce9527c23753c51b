/*
 * Builds a fake account and hands it to an account-info or support view model through the same
 * readAccount call its subscription would use. For an account-info view model it can also deliver
 * a customer status and a phone-number state, given as plain ints and turned into the controller's
 * enum values.
 */
#include "accountfixture.h"

#include "accountinfoviewmodel.h"
#include "supportviewmodel.h"

#include <QDateTime>
#include <QJsonObject>

void AccountFixture::deliverAccount(QObject *viewModel, bool admin, int daysSinceCreation,
                                    const QString &scheme, const QString &creditLimit)
{
    using Account = Model::Accounts::Base;
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setId(5);
    account->setKind(Account::VERIFIED);
    account->setName(QStringLiteral("Anna Petrova"));
    account->setLogin(QStringLiteral("anna@company.ru"));
    account->setType(admin ? Account::USER_TYPE_ADMIN : Account::USER_TYPE_USER);
    account->setCustomerType(Account::CUSTOMER_JURIDICAL);
    account->setPersonalAccount(QStringLiteral("771234567"));
    // A negative daysSinceCreation leaves the creation time unset; 0 gives the current time, 30
    // gives the current time minus thirty days.
    if (daysSinceCreation >= 0)
        account->setCreationTimestamp(QDateTime::currentDateTime().addDays(-daysSinceCreation));
    account->setAccountInfo(
        QJsonObject {{QStringLiteral("scheme_type"), scheme}, {QStringLiteral("credit_limit"), creditLimit}});
    // Any other object type is ignored, so a wrong viewModel argument delivers nothing.
    if (auto *info = qobject_cast<ViewModel::AccountInfo *>(viewModel))
        info->readAccount(account);
    else if (auto *support = qobject_cast<ViewModel::Support *>(viewModel))
        support->readAccount(account);
}

void AccountFixture::deliverStates(QObject *accountInfo, int customerStatus, int phoneNumberState)
{
    // The ints become enum values as given; an object that is not an account-info view model
    // receives nothing.
    if (auto *info = qobject_cast<ViewModel::AccountInfo *>(accountInfo)) {
        info->onCustomerStatus(AccountController::CustomerStatus(customerStatus));
        info->onPhoneNumberState(AccountController::PhoneNumberState(phoneNumberState));
    }
}
