// The current account's activation: the token keeper and what its events do.
#include "kovaccountcontroller.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "errorcodes.h"
#include "failurekind.h"
#include "jsonrpcapi.h"
#include "productapplicationsettings.h"
#include "settings.h"
#include "tokenkeeper.h"

using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;
namespace Token = JsonRpcApi::v2::Token;

namespace {
// The error code of a sign-in that found no network.
constexpr int kNoConnectionErrorCode = 3;

QString productValue(ProductApplicationSettings::Properties property)
{
    return ProductApplicationSettings::instance()->pValueP(property, QString()).toString();
}

QString defaultBackend()
{
    const QString location = productValue(ProductApplicationSettings::ApiLocation);
    return location.isEmpty() ? QStringLiteral("zel") : location;
}
} // namespace

KovAccountController::KovAccountController(AccountsModel &accounts, ::JsonRpcApi::v2::JsonRpcApi &api,
                                           QObject *parent)
    : AccountController(parent)
    , m_accounts(accounts)
    , m_api(api)
    , m_store(accounts)
    , m_accountScope(new QObject(this))
{
    connect(&m_accounts, &AccountsModel::currentIndexChanged, this,
            &KovAccountController::onCurrentAccountChanged);
    // The current record may change in place, be replaced, or be reloaded.
    connect(&m_accounts, &QAbstractItemModel::dataChanged, this, [this] { announceAccountValues(); });
    connect(&m_accounts, &QAbstractItemModel::modelReset, this, [this] { announceAccountValues(); });
    connect(&m_api, &::JsonRpcApi::v2::JsonRpcApi::backendApiChanged, this,
            &KovAccountController::onBackendApiChanged);
    // What failed for want of network is asked for as soon as there is one.
    connect(&m_api, &NetApiBase::isNetworkReachableChanged, this, [this](bool reachable) {
        if (reachable)
            retryLostNow();
    });
}

KovAccountController::~KovAccountController() = default;

AccountPtr_t KovAccountController::getCurrentAccount() const
{
    return m_accounts.currentItem();
}

QObject *KovAccountController::createReceiver()
{
    return new QObject(m_accountScope);
}

KovAccountController::CurrentEdit KovAccountController::editCurrent() const
{
    CurrentEdit edit;
    edit.listed = m_accounts.currentItem();
    edit.copy = m_accounts.copyOf(edit.listed);
    return edit;
}

bool KovAccountController::isFollowedAccount(const AccountPtr_t &account) const
{
    if (!account || !m_followsAccount)
        return !account && !m_followsAccount;
    if (account == m_followedRecord.toStrongRef())
        return true;
    return m_followedId >= 0 && account->id() == m_followedId;
}

void KovAccountController::followAccount(const AccountPtr_t &account)
{
    m_followedRecord = account;
    m_followedId = account ? account->id() : -1;
    m_followsAccount = bool(account);
}

void KovAccountController::onCurrentAccountChanged()
{
    const AccountPtr_t account = getCurrentAccount();
    if (isFollowedAccount(account)) {
        // Only its row moved (a row before it was removed) or the list
        // reloaded it: the sign-in goes on as it was.
        followAccount(account);
        return;
    }
    const bool switched = m_followsAccount;
    followAccount(account);

    // Answers still on their way for the previous account are dropped both
    // by the generation and, once the deferred deletion runs, with their receivers.
    ++m_accountGeneration;
    m_accountScope->deleteLater();
    m_accountScope = new QObject(this);
    // A registration token belongs to the account it was fetched for.
    m_hasRegistrationToken = false;
    m_refusedIdentityAskedAgain = {};
    // So do the failures of its requests and their retries.
    forgetFailures();

    // Another account is a new session: whoever follows the values hears
    // them start over, even when both accounts were signed in.
    if (switched || !account)
        resetAccountValues();
    announceAccountValues();
    if (!account) {
        // The previous account's session ends with it: no call may go out
        // under its token, nor wait for a token a postponed keeper would
        // never ask for.
        m_activeKeeper = nullptr;
        Token::Accessor::destroy(&m_api);
        m_api.setBackendApi(defaultBackend());
        return;
    }

    activateAccount();
    switch (account->kind()) {
    case Base::VERIFIED:
    case Base::DEMO:
        setAuthorizationState(AuthorizedState);
        break;
    case Base::CHECK_REGISTER:
        // A customer whose registration is still under way waits for it
        // with a postponed keeper.
        setAuthorizationState(AuthorizedState);
        checkAccountRegistered();
        break;
    case Base::NOT_VERIFIED:
        setAuthorizationState(AuthorizingState);
        break;
    }
}

void KovAccountController::resetAccountValues()
{
    setAuthorizationState(UnauthorizedState);
    setRegisterStatus(QString());
    setConnection(ConnectionAccessible);
    setPhoneNumberState(UnknownPhoneNumber);
    setCustomerStatus(CS_Unknown);
}

void KovAccountController::announceAccountValues()
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account) {
        // Nothing to announce without an account; the next one is compared
        // with an unknown user.
        m_announcedType = Base::USER_TYPE_UNKNOWN;
        m_announcedBilling.clear();
        return;
    }
    if (isFollowedAccount(account))
        followAccount(account);
    const Base::Type type = account->type();
    const QString billing = account->billing();
    if (type != m_announcedType) {
        m_announcedType = type;
        emit accountUserTypeChanged(type);
    }
    if (billing != m_announcedBilling) {
        m_announcedBilling = billing;
        emit accountBillingChanged(billing);
    }
}

void KovAccountController::activateAccount()
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    const bool business = isBusiness();
    const bool postponed = account->kind() == Base::CHECK_REGISTER || account->kind() == Base::DEMO;
    // Read whenever the keeper needs a token: the account current by then.
    const QPointer<KovAccountController> self(this);
    Token::CredentialsFunction credentials = [self, business] {
        const AccountPtr_t current = self ? self->getCurrentAccount() : AccountPtr_t();
        if (!current) {
            qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account error!!!";
            return std::make_tuple(QString(), QString(), business);
        }
        const AccountCredentials::LoginPassword signIn = AccountCredentials::loginPassword(*current);
        return std::make_tuple(signIn.login, signIn.password, business);
    };
    const QPointer<Token::Keeper> keeper =
        Token::Accessor::authorize(&m_api, std::move(credentials), postponed);
    m_activeKeeper = keeper.data();

    QObject *receiver = createReceiver();
    connect(keeper, &Token::Keeper::tokenActive, receiver, forThisAccount([this, receiver] {
                receiver->deleteLater();
                onTokenActive();
            }));
    // A replaced keeper may still report before it goes: only the active
    // one speaks for the current account.
    const Token::Keeper *made = keeper.data();
    connect(keeper, &Token::Keeper::getTokenError, this, [this, made](int code, const QString &) {
        if (made == m_activeKeeper)
            onActivationError(code);
    });
    connect(keeper, &Token::Keeper::networkNotAccessible, this, [this, made] {
        if (made == m_activeKeeper)
            onNoNetworkAccessible();
    });
    connect(keeper, &QObject::destroyed, this, [this, made] { onKeeperDestroyed(made); });
    connect(keeper, &Token::Keeper::sessionRefused, this, [this, made] {
        if (made != m_activeKeeper || !getCurrentAccount())
            return;
        qCWarning(lcAccounts).noquote() << "KovAccountController: the server ended the session";
        // The keeper's end signs the account out; the user signs in again.
        Token::Accessor::destroy(&m_api);
        emit error(SessionEndedError, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    });

    if (account->kind() == Base::VERIFIED) {
        // The stored identity lets the engine register before the token comes.
        AccountCredentials::SipIdentity identity = AccountCredentials::sipIdentity(*account);
        if (identity.domain.isEmpty())
            identity.domain = productValue(ProductApplicationSettings::SipDomain);
        announceSipCredentials(identity, Q_FUNC_INFO);
    }
}

void KovAccountController::onTokenActive()
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    m_store.save(account, createReceiver(), forThisAccount([this](int id) { onAccountStored(id); }));
}

void KovAccountController::onActivationError(int code)
{
    // A keeper dropped at sign-out may still report on its way out.
    if (!getCurrentAccount())
        return;
    const ::JsonRpcApi::FailureKind kind = ::JsonRpcApi::failureKindOf(code);
    if (authorizationState() == AuthorizedState && kind != ::JsonRpcApi::FailureKind::Refused) {
        // Once signed in, an outage does not end the session: the keeper
        // asks for a token again when the network or the server is back.
        qCDebug(lcAccounts).noquote()
            << Q_FUNC_INFO << "token not renewed, error =" << code << "; the keeper asks again";
        return;
    }
    if (kind == ::JsonRpcApi::FailureKind::NoNetwork) {
        signOutAfterNoConnection();
        return;
    }
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "failed with error =" << code << ";";
    endRefusedSignIn(code);
}

void KovAccountController::endRefusedSignIn(int code)
{
    // The keeper's end signs the account out: nothing sends the password
    // again until the user signs in anew.
    Token::Accessor::destroy(&m_api);
    emit error(::JsonRpcApi::checkUnAuthorizedError(code) ? InvalidLoginPasswordError : UnknownError, code);
}

void KovAccountController::onNoNetworkAccessible()
{
    if (!getCurrentAccount())
        return;
    if (authorizationState() != AuthorizedState)
        signOutAfterNoConnection();
}

void KovAccountController::signOutAfterNoConnection()
{
    m_accounts.setCurrentIndex(-1);
    Settings::instance().setLastAccountId(-1);
    Token::Accessor::destroy(&m_api);
    emit error(NoConnectionError, kNoConnectionErrorCode);
}

void KovAccountController::onKeeperDestroyed(const QObject *keeper)
{
    // A keeper replaced by the next account's keeper leaves that account alone.
    if (keeper != m_activeKeeper)
        return;
    m_activeKeeper = nullptr;
    if (const CurrentEdit current = editCurrent()) {
        current.copy->setKind(Base::NOT_VERIFIED);
        m_store.edit(current.listed, current.copy, true);
        m_accounts.setCurrentIndex(-1);
        Settings::instance().setLastAccountId(-1);
    } else {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
    }
    m_api.setBackendApi(defaultBackend());
}

void KovAccountController::saveCurrentAccountId(int id)
{
    Settings &settings = Settings::instance();
    settings.setLastAccountId(id);
    const AccountPtr_t account = m_accounts.accountById(id);
    // A demo account is never offered for the next sign-in.
    if (account && !account->isEmpty() && account->kind() != Base::DEMO)
        settings.setPreviousConnectedAccountId(id);
}
