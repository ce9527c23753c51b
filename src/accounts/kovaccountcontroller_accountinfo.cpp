// After the token: the signed-in account, its SIP credentials, its billing
// and its account information.
#include "kovaccountcontroller.h"

#include "accountrequests.h"
#include "accountslog.h"
#include "accountsmodel.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "productapplicationsettings.h"
#include "send.h"

using AccountCredentials::SipIdentity;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;

// Finishes a sign-in once the account was saved. It marks the current record verified, sets the
// current backend as its billing, records its id, and then asks for the SIP credentials, the
// account information, the available services and the customer state.
void KovAccountController::onAccountStored(int id)
{
    const CurrentEdit current = editCurrent();
    const AccountPtr_t account = current.copy;
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    // Read before the kind is overwritten below. An account that was already verified announced
    // its stored identity when it became current, so onSipCredentials does not announce the same
    // identity again.
    const bool alreadyActive = account->kind() == Base::VERIFIED;
    const Base::Type userType = account->type();
    // A negative id means the database did not store the account. The record keeps its previous id
    // and the last-account settings stay unchanged.
    if (id >= 0)
        account->setId(id);
    else
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "the signed-in account was not stored";
    account->setKind(Base::VERIFIED);
    account->setBilling(m_api.backendApi());
    m_store.edit(current.listed, account, true);

    // An account the database refused has no id to start with next time.
    if (id >= 0)
        saveCurrentAccountId(id);
    setAuthorizationState(AuthorizedState);
    // A new sign-in may answer a later refusal of the line by asking again.
    m_refusedIdentityAskedAgain = {};

    const SipIdentity productIdentity = productSipIdentity();
    // When the product names a whole identity, it replaces the workplace's.
    if (productIdentity.isComplete())
        onSipCredentials(productIdentity, alreadyActive);
    else
        getSipCredentials(alreadyActive);

    getAccountInfo();
    getAvailableServices();
    requestCustomerState(userType);
}

SipIdentity KovAccountController::productSipIdentity()
{
    const ProductApplicationSettings *product = ProductApplicationSettings::instance();
    // The fields follow SipIdentity's order of login, password, domain, while the reply handler
    // below receives them as login, domain, password.
    return SipIdentity {product->pValueP(ProductApplicationSettings::SipLogin, QString()).toString(),
                        product->pValueP(ProductApplicationSettings::SipPassword, QString()).toString(),
                        product->pValueP(ProductApplicationSettings::SipDomain, QString()).toString()};
}

void KovAccountController::getSipCredentials(bool alreadyActive)
{
    using namespace JsonRpcApi::v2;
    // Each answer is connected on a new receiver from the current account's scope and wrapped in
    // forThisAccount, so an answer that arrives after the account changes reaches nobody.
    const QPointer<GetSipPasswordReply> reply =
        send<GetSipPassword>(&m_api, TransferTimeout {GetSipPassword::kTransferTimeoutMs});
    QObject *receiver = createReceiver();
    connect(reply, &GetSipPasswordReply::finished, receiver,
            forThisAccount(
                [this, alreadyActive](const QString &login, const QString &domain, const QString &password) {
                    onSipCredentials(SipIdentity {login, password, domain}, alreadyActive);
                }));
    connect(reply, &ReplyBase::error, receiver,
            forThisAccount([this, alreadyActive](int code, const QString &) {
                // A backend that does not implement the request is only logged; no retry is
                // scheduled.
                if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented) {
                    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "the backend gives no SIP credentials";
                    return;
                }
                // Signed in without a line: the user sees why until the credentials come.
                onNeedFailed(Need::SipCredentials, code,
                             [this, alreadyActive] { getSipCredentials(alreadyActive); });
            }));
}

void KovAccountController::onSipCredentials(const SipIdentity &identity, bool alreadyActive)
{
    // Reported as met before the account check, so the need's failure and retry state are cleared
    // even when no account is current any more.
    onNeedMet(Need::SipCredentials);
    const CurrentEdit current = editCurrent();
    const AccountPtr_t account = current.copy;
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    // Credentials equal to the stored ones are not written again.
    if (identity == AccountCredentials::sipIdentity(*account)) {
        // An active account announced its stored identity when it became current.
        if (!alreadyActive)
            announceSipCredentials(identity, Q_FUNC_INFO);
        return;
    }
    // New credentials are saved into the copy. They are announced from the save's answer whether
    // or not it succeeded, provided the account is still current.
    AccountCredentials::setSipIdentity(*account, identity);
    m_store.edit(current.listed, account, true, createReceiver(), forThisAccount([this, identity](bool ok) {
                     if (!ok)
                         qCWarning(lcAccounts).noquote()
                             << "AccountController::onSipCredentials editAccountInModel: failed to save sip "
                                "credentials in db!!!";
                     announceSipCredentials(identity,
                                            "AccountController::onSipCredentials editAccountInModel:");
                 }));
}

void KovAccountController::announceSipCredentials(const SipIdentity &identity, const char *where)
{
    // An identity with an empty part is only logged and nothing is emitted.
    if (!identity.isComplete()) {
        qCWarning(lcAccounts).noquote() << where << "some sip credentials are empty!!!";
        return;
    }
    emit sipCredentials(identity.uri(), identity.password);
}

void KovAccountController::onBackendApiChanged(const QString &backend)
{
    const CurrentEdit current = editCurrent();
    const AccountPtr_t account = current.copy;
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    // Only a real change of backend is saved and leads to new requests.
    if (account->billing() == backend) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "this account has already billing value =" << backend;
        return;
    }
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "current account billing value has changed to" << backend;
    account->setBilling(backend);
    m_store.edit(current.listed, account, true);
    // Before the sign-in completes, its own requests follow with the new backend.
    if (authorizationState() == AuthorizedState) {
        // Once signed in, the account information and the line's credentials are asked for again
        // from the new backend. Passing false means that even an unchanged identity is announced
        // again.
        UpdateAccountInfo();
        getSipCredentials(false);
    }
}

void KovAccountController::getAccountInfo()
{
    using namespace JsonRpcApi::v2;
    // Without a current account nothing is sent, so no failure or retry is recorded for it.
    if (!getCurrentAccount()) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    const QPointer<GetAccountInfoReply> reply =
        send<GetAccountInfo>(&m_api, TransferTimeout {GetAccountInfo::kTransferTimeoutMs});
    QObject *receiver = createReceiver();
    connect(reply, &GetAccountInfoReply::finished, receiver,
            forThisAccount([this](const ::JsonRpcApi::KovAccountInfoPtr_t &info) { onAccountInfo(info); }));
    // Without it the account shows neither its name nor its numbers, and an
    // administrator is taken for an employee: the user is told, and it is
    // asked for again.
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this](int code, const QString &message) {
                if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented)
                    return;
                qCWarning(lcAccounts).noquote()
                    << "KovAccountController::getAccountInfo(): error =" << code << message;
                onNeedFailed(Need::AccountInfo, code, [this] { getAccountInfo(); });
            }));
}

void KovAccountController::onAccountInfo(const ::JsonRpcApi::KovAccountInfoPtr_t &info)
{
    const CurrentEdit current = editCurrent();
    const AccountPtr_t account = current.copy;
    if (!account) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    // An empty answer changes nothing and leaves the need's failure state as it was.
    if (!info)
        return;
    onNeedMet(Need::AccountInfo);
    // Any account type other than Admin becomes a plain user.
    account->setType(info->accountType == ::JsonRpcApi::KovAccountType::Admin ? Base::USER_TYPE_ADMIN
                                                                              : Base::USER_TYPE_USER);
    switch (info->customerType) {
    case ::JsonRpcApi::KovCustomerType::Physical:
        account->setCustomerType(Base::CUSTOMER_PHYSICAL);
        break;
    case ::JsonRpcApi::KovCustomerType::Juridical:
        // A juridical customer counts as a credit customer only when the scheme type is exactly
        // "credit"; any other text gives CUSTOMER_JURIDICAL.
        account->setCustomerType(info->schemeType == QLatin1String("credit") ? Base::CUSTOMER_JURIDICAL_CREDIT
                                                                             : Base::CUSTOMER_JURIDICAL);
        break;
    case ::JsonRpcApi::KovCustomerType::Other:
        account->setCustomerType(Base::CUSTOMER_UNKNOWN);
        break;
    }
    account->setName(info->name);
    account->setClientNumber(info->cliNumber);
    account->setWorkplaceNumber(info->phoneNumber);
    account->setExtensionNumber(info->dialId);
    account->setPosition(info->position);
    account->setPersonalAccount(info->personalAccount);
    account->setWorkplaceId(info->workplaceId);
    account->setLocationSip(info->sipNumber);
    account->setLocationSoftPhone(info->softphoneNumber);
    account->setLocationFmc(info->fmcNumber);
    account->setCreationTimestamp(info->creationDate);
    account->setAccountInfo(info->accountInfo);
    // All fields from the answer are written into the copy first, and the copy is then handed back
    // to the store in a single edit.
    account->setUpdating(false);
    m_store.edit(current.listed, account, true);
    // Listeners are told only after a non-empty answer has been written to the record.
    accountInfoUpdatedNotify();
}

// Logs and emits accountInfoUpdated. In the code shown, it is reached only from onAccountInfo
// after a non-empty answer.
void KovAccountController::accountInfoUpdatedNotify()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    emit accountInfoUpdated();
}
