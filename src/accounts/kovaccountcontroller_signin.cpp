// Signing in and out: what the user's sign-in and sign-out do to the list.
#include "kovaccountcontroller.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "jsonrpcapi.h"
#include "productapplicationsettings.h"
#include "settings.h"
#include "tokenkeeper.h"

#include <QUuid>

using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;

void KovAccountController::Authorize(const QString &login, const QString &password, bool registeredCustomer)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    // A SIP login is an account's SIP login, not a web login: looked up
    // among the web logins it would find no account (or, empty, any SIP
    // account) and add a row at every sign-in.
    const int row = AccountCredentials::isWebLogin(login) ? m_accounts.indexByLogin(login)
                                                          : m_accounts.indexBySipLogin(login);
    if (row < 0) {
        if (login.isEmpty()) {
            emit error(InvalidLoginPasswordError, -1);
            return;
        }
        auto account = AccountPtr_t::create();
        AccountCredentials::setLoginPassword(*account, login, password);
        account->setKind(registeredCustomer ? Base::CHECK_REGISTER : Base::NOT_VERIFIED);
        // Every listed account has a SIP login; a web login's real one comes
        // with its SIP credentials.
        if (account->sipLogin().isEmpty())
            account->setSipLogin(QUuid::createUuid().toString());
        m_store.add(account, true);
        return;
    }

    if (!login.isEmpty()) {
        const AccountPtr_t listed = m_accounts.itemByIndex(row);
        const AccountPtr_t copy = m_accounts.copyOf(listed);
        if (AccountCredentials::loginPassword(*copy).password != password) {
            if (copy->kind() == Base::CHECK_REGISTER) {
                emit error(InvalidLoginPasswordError, -1);
                return;
            }
            AccountCredentials::setLoginPassword(*copy, login, password);
        }
        if (registeredCustomer)
            copy->setKind(Base::CHECK_REGISTER);
        m_store.edit(listed, copy, true);
    }
    m_accounts.setCurrentIndex(row);
}

void KovAccountController::AuthorizeDemoAccount(const QString &phone, const QString &smsCode)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    const ProductApplicationSettings *product = ProductApplicationSettings::instance();
    auto account = AccountPtr_t::create();
    account->setName(tr("Admin"));
    account->setKind(Base::DEMO);
    account->setType(Base::USER_TYPE_ADMIN);
    account->setSipDomain(product->pValueP(ProductApplicationSettings::SipDomain, QString()).toString());
    QString billing = product->pValueP(ProductApplicationSettings::ApiLocation, QString()).toString();
    account->setBilling(billing.isEmpty() ? QStringLiteral("zel") : billing);
    account->setCustomerPhone(phone);
    account->setCustomerSmsCode(smsCode);
    m_store.add(account, true);
    m_store.save(account, createReceiver(), forThisAccount([this](int id) {
                     if (id >= 0) {
                         // Later edits find the stored row by this id.
                         if (const CurrentEdit current = editCurrent()) {
                             current.copy->setId(id);
                             m_store.edit(current.listed, current.copy, false);
                         }
                         saveCurrentAccountId(id);
                     } else {
                         qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "the demo account was not stored";
                     }
                     setAuthorizationState(AuthorizedState);
                 }));
}

void KovAccountController::Unauthorize()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (const CurrentEdit current = editCurrent()) {
        if (!current.listed->login().isEmpty()) {
            // A web login stays listed for the next sign-in.
            if (current.copy->kind() == Base::VERIFIED)
                current.copy->setKind(Base::NOT_VERIFIED);
            m_store.edit(current.listed, current.copy, true);
        } else {
            m_store.remove(current.listed);
        }
    }
    m_accounts.setCurrentIndex(-1);
    Settings::instance().setLastAccountId(-1);
    ::JsonRpcApi::v2::Token::Accessor::destroy(&m_api);
}

void KovAccountController::UpdateAccountInfo()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (authorizationState() != AuthorizedState) {
        qCWarning(lcAccounts).noquote()
            << Q_FUNC_INFO << "invalid state" << stateToString(authorizationState());
        return;
    }
    getAccountInfo();
}
