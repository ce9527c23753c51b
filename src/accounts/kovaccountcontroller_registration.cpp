// A self-registered customer: the account follows the registration on the
// server until it is done, then signs in as any other.
#include "kovaccountcontroller.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_registrationeventstracker.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "registrationfollowuprequests.h"
#include "send.h"
#include "tokenkeeper.h"

#include <stdexcept>

using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;
using namespace JsonRpcApi::v2;

namespace {
// The registration status of a customer the server has finished setting up.
const QString kRegistrationDone = QStringLiteral("fullDone");

bool isRegistering(const AccountPtr_t &account)
{
    return account && account->kind() == Base::CHECK_REGISTER;
}

void warnNotRegistering(const char *where)
{
    qCWarning(lcAccounts).noquote() << where << "no current account or account of invalid kind";
}

// A backend without self-registration will not offer it on the next try either.
bool isNotOffered(int code, const char *where)
{
    if (code != ::JsonRpcApi::ErrorCode::RequestNotImplemented)
        return false;
    qCWarning(lcAccounts).noquote() << where << "the backend does not follow registrations";
    return true;
}
} // namespace

void KovAccountController::AuthorizeRegisteredCustomer(const QString &login, const QString &password,
                                                       const QString &registrationToken)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    const CurrentEdit current = editCurrent();
    if (!current) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    const AccountPtr_t &account = current.copy;
    account->setLogin(login);
    account->setPassword(password);
    if (!registrationToken.isEmpty())
        account->setRegistrationToken(registrationToken);
    account->setKind(Base::CHECK_REGISTER);
    // The same row stays current: the session, its keeper included, goes on.
    m_store.edit(current.listed, account, true);
    saveCurrentAccountId(account->id());
    addRegistrationEvent(RegisteredCustomerAuthorized);
    checkAccountRegistered();
}

void KovAccountController::TrackPayment(const Money &, const QString &)
{
    if (eventTracked(RegisteredCustomerAuthorized) && !eventTracked(FirstPaymentAfterRegistration))
        addRegistrationEvent(FirstPaymentAfterRegistration);
}

void KovAccountController::addRegistrationEvent(RegistrationEvent event)
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account)
        return;
    m_registrationEvents |= event;
    // An account never stored has no row to keep them with.
    if (account->id() >= 0)
        DatabaseThreadService::instanceExecuteCommand(
            new DBC_RegistrationEventsTracker::Saver(account->id(), m_registrationEvents));
}

void KovAccountController::checkAccountRegistered()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    checkRegistration(++m_registrationRound);
}

bool KovAccountController::isRegistrationRound(quint64 round) const
{
    return round == m_registrationRound;
}

void KovAccountController::checkRegistration(quint64 round)
{
    if (!isRegistrationRound(round))
        return;
    if (!isRegistering(getCurrentAccount())) {
        warnNotRegistering(Q_FUNC_INFO);
        return;
    }
    if (m_hasRegistrationToken)
        pollRegistrationStatus(round);
    else
        getRegisterToken(round);
}

void KovAccountController::getRegisterToken(quint64 round)
{
    const AccountPtr_t account = getCurrentAccount();
    const QPointer<GetZELBCustomerRegistrationTokenReply> reply =
        send<GetZELBCustomerRegistrationToken>(&m_api, account->login(), account->password());
    QObject *receiver = createReceiver();
    connect(reply, &GetZELBCustomerRegistrationTokenReply::finished, receiver,
            forThisAccount([this, round](const QString &registerToken) {
                const CurrentEdit current = editCurrent();
                if (!current) {
                    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
                    return;
                }
                current.copy->setRegistrationToken(registerToken);
                m_store.edit(current.listed, current.copy, true);
                m_hasRegistrationToken = true;
                pollRegistrationStatus(round);
            }));
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this, round](int code, const QString &) {
                if (!getCurrentAccount()) {
                    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
                    return;
                }
                if (isNotOffered(code, Q_FUNC_INFO))
                    return;
                qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "error =" << code;
                // The question carries the customer's password: one the
                // server refused is never sent again by itself.
                if (::JsonRpcApi::checkUnAuthorizedError(code)) {
                    endRefusedSignIn(code);
                    return;
                }
                // A lost connection is asked again as any other failure: the
                // sender has given up on it, and nothing else would.
                qCWarning(lcAccounts).noquote()
                    << QStringLiteral("received error = %1 for register token in checkAccountRegistered "
                                      "method, waiting %2 seconds ...")
                           .arg(code)
                           .arg(m_delays.registrationRetryMs / 1000);
                retryRegistrationCheck(round);
            }));
}

void KovAccountController::pollRegistrationStatus(quint64 round)
{
    if (!isRegistrationRound(round))
        return;
    const AccountPtr_t account = getCurrentAccount();
    if (!isRegistering(account)) {
        warnNotRegistering(Q_FUNC_INFO);
        return;
    }
    const QPointer<GetZELBCustomerRegistrationStatusReply> reply =
        send<GetZELBCustomerRegistrationStatus>(&m_api, account->registrationToken());
    QObject *receiver = createReceiver();
    connect(reply, &GetZELBCustomerRegistrationStatusReply::finished, receiver,
            forThisAccount([this, round](const QString &status) {
                if (!isRegistrationRound(round))
                    return;
                if (!isRegistering(getCurrentAccount())) {
                    warnNotRegistering(Q_FUNC_INFO);
                    return;
                }
                if (status.compare(kRegistrationDone, Qt::CaseInsensitive) == 0) {
                    accountRegisterStatusChanged(true, QString());
                    return;
                }
                accountRegisterStatusChanged(false, status);
                delayAction([this, round] { checkRegistration(round); }, m_delays.registrationPollMs, -1);
            }));
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this, round](int code, const QString &) {
                if (isNotOffered(code, Q_FUNC_INFO))
                    return;
                // A failed question must not end the registration: it goes on
                // at the server whether asked or not. A refusal may mean the
                // token is no longer good, so the next round fetches a new one.
                qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "error =" << code << "; asking again in"
                                                << m_delays.registrationRetryMs << "ms";
                if (!::JsonRpcApi::checkNoNetworkError(code))
                    m_hasRegistrationToken = false;
                retryRegistrationCheck(round);
            }));
}

void KovAccountController::retryRegistrationCheck(quint64 round)
{
    if (!isRegistrationRound(round))
        return;
    delayAction([this, round] { checkRegistration(round); }, m_delays.registrationRetryMs, -1);
}

void KovAccountController::accountRegisterStatusChanged(bool done, const QString &status)
{
    const CurrentEdit current = editCurrent();
    if (!current) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    if (current.listed->kind() != Base::CHECK_REGISTER) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "invalid current account kind";
        return;
    }
    setRegisterStatus(status);
    if (!done)
        return;
    current.copy->setKind(Base::VERIFIED);
    m_store.edit(current.listed, current.copy, true);
    // The keeper of a registering account waits for this moment to ask for
    // its token with the customer's login and password.
    try {
        if (const QPointer<Token::Keeper> keeper = Token::Accessor::instance(&m_api))
            keeper->onStartPostponedAuth();
    } catch (const std::runtime_error &) {
        qCCritical(lcAccounts).noquote() << Q_FUNC_INFO << "no token keeper instance found";
    }
    emit accountRegistrationDone();
}
