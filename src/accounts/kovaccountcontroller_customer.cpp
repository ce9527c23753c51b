// The customer behind a signed-in account: available services, commercial
// status and the caller number the account presents.
#include "kovaccountcontroller.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "customerrequests.h"
#include "delayedaction.h"
#include "errorcodes.h"
#include "remotesettings.h"
#include "send.h"

#include <QJsonObject>

using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;
using namespace JsonRpcApi::v2;

namespace {
// The numbers list entries that name no number.
const QString kNoNumberYet = QStringLiteral("default_zel");
// Skipped along with kNoNumberYet when checkDefinedNumber picks a number to present, so this entry
// is never set as the account's caller number.
const QString kDeviceNumbers = QStringLiteral("device_customer_numbers");
} // namespace

void KovAccountController::UpdateCustomerStatus()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (authorizationState() != AuthorizedState) {
        qCWarning(lcAccounts).noquote()
            << Q_FUNC_INFO << "invalid state" << stateToString(authorizationState());
        return;
    }
    // CS_Updating comes before the request so that an error answer in getCustomerStatus can see
    // the page was waiting and turn the status into CS_Unknown, while a status already known
    // survives a failed refresh.
    setCustomerStatus(CS_Updating);
    getCustomerStatus();
}

void KovAccountController::SetPhoneNumberBuyingState()
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (authorizationState() != AuthorizedState) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "invalid state";
        return;
    }
    // Buying keeps followsPhoneNumber true and makes getPhoneNumberState keep polling while the
    // list still names no number, instead of settling on NotBought.
    setPhoneNumberState(Buying);
    getPhoneNumberState();
}

// Only an admin asks for customer status and numbers; a plain user asks for neither, and an
// unknown type defers the decision to the account information.
void KovAccountController::requestCustomerState(Base::Type userType)
{
    switch (userType) {
    case Base::USER_TYPE_ADMIN:
        getCustomerStatus();
        getPhoneNumberState();
        return;
    case Base::USER_TYPE_UNKNOWN: {
        // The user type comes with the account information.
        QObject *receiver = createReceiver();
        connect(this, &AccountController::accountInfoUpdated, receiver, forThisAccount([this, receiver] {
                    // The receiver is dropped and disconnected on the first accountInfoUpdated, so
                    // the type is checked once per call, not on every later update.
                    receiver->deleteLater();
                    disconnect(this, nullptr, receiver, nullptr);
                    const AccountPtr_t account = getCurrentAccount();
                    if (account && account->type() == Base::USER_TYPE_ADMIN) {
                        getCustomerStatus();
                        getPhoneNumberState();
                    }
                }));
        return;
    }
    case Base::USER_TYPE_USER:
        return;
    }
}

void KovAccountController::getAvailableServices()
{
    if (!getCurrentAccount()) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    const QPointer<GetAccountServicesReply> reply = send<GetAccountServices>(&m_api);
    QObject *receiver = createReceiver();
    connect(reply, &GetAccountServicesReply::receivedServices, receiver,
            forThisAccount([this](const QJsonObject &services) { onAvailableServices(services); }));
    connect(
        reply, &ReplyBase::requestNotAvailable, receiver, forThisAccount([this] {
            qCDebug(lcAccounts) << "KovAccountController::getAvailableServices(): request not implemented";
            m_accounts.setAvailableServicesForCurrentAccount(
                QJsonObject {{QStringLiteral("services"),
                              QJsonObject {{QStringLiteral("call_swap_by_extension"), true}}}});
        }));
}

void KovAccountController::onAvailableServices(const QJsonObject &services)
{
    m_accounts.setAvailableServicesForCurrentAccount(services);
    // The operator pushes the company's VoIP settings along with its services.
    const QJsonValue settings =
        services.value(QStringLiteral("services")).toObject().value(QStringLiteral("settings"));
    if (!settings.isObject())
        return;
    emit newRemoteSettingsReceived(Model::RemoteSettings(settings.toObject()));
}

void KovAccountController::getCustomerStatus()
{
    if (!getCurrentAccount()) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    const QPointer<GetCustomerStatusReply> reply = send<GetCustomerStatus>(&m_api);
    QObject *receiver = createReceiver();
    connect(reply, &GetCustomerStatusReply::finished, receiver,
            forThisAccount([this](quint32 flags) { onCustomerStatus(flags); }));
    connect(reply, &ReplyBase::requestNotAvailable, receiver, forThisAccount([this] {
                qCDebug(lcAccounts) << "KovAccountController::getCustomerStatus(): request not implemented";
                setCustomerStatus(CS_Active);
            }));
    // The account page waits for the status: it is told it is not known,
    // and the status is asked for again.
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this](int code, const QString &) {
                // A request the backend lacks is settled by the requestNotAvailable handler, which
                // sets CS_Active, so it must not also count as a failed need.
                if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented)
                    return;
                if (customerStatus() == CS_Updating)
                    setCustomerStatus(CS_Unknown);
                // onNeedFailed schedules the retry and reports the failure kind; onCustomerStatus
                // calls onNeedMet when an answer finally arrives.
                onNeedFailed(Need::CustomerStatus, code, [this] { getCustomerStatus(); });
            }));
}

void KovAccountController::onCustomerStatus(quint32 flags)
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "no current account";
        return;
    }
    onNeedMet(Need::CustomerStatus);
    // Block wins over Contract. A Block answer that also has FinBlock gives CS_FinBlocked, Block
    // alone gives CS_Blocked, Contract without Block gives CS_Active, and no flag gives
    // CS_NeedSignContract.
    if (flags & GetCustomerStatusReply::Block) {
        setCustomerStatus(flags & GetCustomerStatusReply::FinBlock ? CS_FinBlocked : CS_Blocked);
    } else if (flags & GetCustomerStatusReply::Contract) {
        // A customer of unknown type learns it with the account information.
        if (customerStatus() != CS_Active && account->customerType() == Base::CUSTOMER_UNKNOWN)
            getAccountInfo();
        setCustomerStatus(CS_Active);
    } else {
        // Until the contract is signed, ask again now and then.
        if (customerStatus() == CS_Unknown || customerStatus() == CS_NeedSignContract)
            delayAction([this] { getCustomerStatus(); }, m_delays.customerStatusRecheckMs,
                        m_delays.customerStatusWakeAfterInactiveMs);
        setCustomerStatus(CS_NeedSignContract);
    }
}

bool KovAccountController::followsPhoneNumber() const
{
    // False while a set is in flight (Updating) or the number is settled (Bought). List answers
    // arriving then are ignored, and the state changes only through updateDefinedNumber or a new
    // SetPhoneNumberBuyingState.
    return getCurrentAccount() && phoneNumberState() != Updating && phoneNumberState() != Bought;
}

void KovAccountController::getPhoneNumberState()
{
    const QPointer<GetDefinedNumbersReply> reply = send<GetDefinedNumbers>(&m_api);
    QObject *receiver = createReceiver();
    connect(reply, &GetDefinedNumbersReply::finished, receiver,
            forThisAccount([this](const QList<QString> &numbers) {
                // The need counts as met before the follow check, so a successful answer clears
                // the failure and its pending retry even when the state is no longer followed.
                onNeedMet(Need::PhoneNumberState);
                if (!followsPhoneNumber())
                    return;
                // The list must consist of exactly this one entry. While Buying it is read again
                // every phoneNumberPollMs; in any other followed state the customer has not bought
                // a number.
                if (numbers == QList<QString> {kNoNumberYet}) {
                    // The customer has no number yet; a purchase takes a while to arrive.
                    if (phoneNumberState() == Buying)
                        delayAction([this] { getPhoneNumberState(); }, m_delays.phoneNumberPollMs, -1);
                    else
                        setPhoneNumberState(NotBought);
                } else if (numbers.contains(getCurrentAccount()->clientNumber())) {
                    setPhoneNumberState(Bought);
                } else {
                    // The list names numbers, but not the presented one, so checkDefinedNumber
                    // reads it afresh and chooses one.
                    checkDefinedNumber();
                }
            }));
    connect(reply, &ReplyBase::requestNotAvailable, receiver, forThisAccount([this] {
                qCDebug(lcAccounts) << "KovAccountController::getPhoneNumberState(): request not implemented";
                setPhoneNumberState(Bought);
            }));
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this](int code, const QString &) {
                onNumbersQuestionFailed(code, [this] { getPhoneNumberState(); });
            }));
}

void KovAccountController::checkDefinedNumber()
{
    const QPointer<GetDefinedNumbersReply> reply = send<GetDefinedNumbers>(&m_api);
    QObject *receiver = createReceiver();
    connect(reply, &GetDefinedNumbersReply::finished, receiver,
            forThisAccount([this](const QList<QString> &numbers) {
                if (!followsPhoneNumber())
                    return;
                const QString current = getCurrentAccount()->clientNumber();
                if (numbers.contains(current)) {
                    setPhoneNumberState(Bought);
                    return;
                }
                qCDebug(lcAccounts) << "current number" << current
                                    << "is not in defined numbers list, updating";
                // Buying is set before choosing, so later failures take the polling path of
                // onNumbersQuestionFailed. Example: a list holding kNoNumberYet, then "A", then
                // "B" sets "A". An empty list, or one holding only the two marker entries, sets
                // nothing and checks again after definedNumberRetryMs.
                setPhoneNumberState(Buying);
                for (const QString &number : numbers) {
                    if (number != kNoNumberYet && number != kDeviceNumbers) {
                        qCDebug(lcAccounts) << "setting account phone number to" << number;
                        updateDefinedNumber(number);
                        return;
                    }
                }
                delayAction([this] { checkDefinedNumber(); }, m_delays.definedNumberRetryMs, -1);
            }));
    connect(reply, &ReplyBase::requestNotAvailable, receiver, forThisAccount([this] {
                qCDebug(lcAccounts) << "KovAccountController::checkDefinedNumber(): request not implemented";
                setPhoneNumberState(Bought);
            }));
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this](int code, const QString &) {
                onNumbersQuestionFailed(code, [this] { checkDefinedNumber(); });
            }));
}

void KovAccountController::onNumbersQuestionFailed(int code, std::function<void()> askAgain)
{
    // requestNotAvailable() follows and settles the state.
    if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented)
        return;
    // Once a number is being bought the state is followed until it arrives;
    // a single failed question must not leave it Buying for good. A state
    // not known yet is asked for again like the rest of what the session needs.
    if (phoneNumberState() != Buying) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "numbers list not read, error =" << code;
        // Outside Buying, only a state never learnt is retried with the growing pause. NotBought
        // stays as it is after a failed read, and only the warning is logged.
        if (phoneNumberState() == UnknownPhoneNumber)
            onNeedFailed(Need::PhoneNumberState, code, std::move(askAgain));
        return;
    }
    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "numbers list not read, error =" << code
                                    << "; asking again in" << m_delays.phoneNumberPollMs << "ms";
    // While Buying, the pause is the fixed phoneNumberPollMs, not the growing pause that
    // onNeedFailed applies.
    delayAction(std::move(askAgain), m_delays.phoneNumberPollMs, -1);
}

void KovAccountController::updateDefinedNumber(const QString &number)
{
    // A set already in flight is not doubled. Updating also makes followsPhoneNumber false, so
    // list answers cannot start another set meanwhile.
    if (phoneNumberState() == Updating)
        return;
    setPhoneNumberState(Updating);
    const QPointer<SetDefinedNumberReply> reply = send<SetDefinedNumber>(&m_api, number);
    QObject *receiver = createReceiver();
    connect(reply, &ReplyBase::finished, receiver, forThisAccount([this] {
                qCDebug(lcAccounts) << "account phone number updated";
                if (const CurrentEdit current = editCurrent()) {
                    const AccountPtr_t &account = current.copy;
                    // The new number comes with the account information.
                    account->setClientNumber(QString());
                    m_store.edit(current.listed, account, true);
                    accountInfoUpdatedNotify();
                }
                getAccountInfo();
                setPhoneNumberState(Bought);
            }));
    connect(reply, &ReplyBase::requestNotAvailable, receiver, forThisAccount([this] {
                qCDebug(lcAccounts) << "KovAccountController::updateDefinedNumber(): request not implemented";
                setPhoneNumberState(Bought);
            }));
    connect(reply, &ReplyBase::error, receiver, forThisAccount([this](int code, const QString &) {
                if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented)
                    return;
                // Left Updating, no later attempt would ever be made: the
                // number is still being bought, and the list is read again.
                qCWarning(lcAccounts).noquote()
                    << "KovAccountController::updateDefinedNumber(): error =" << code << "; checking again in"
                    << m_delays.definedNumberRetryMs << "ms";
                // Buying makes followsPhoneNumber true again, so the answer of the delayed
                // checkDefinedNumber is acted upon.
                setPhoneNumberState(Buying);
                delayAction([this] { checkDefinedNumber(); }, m_delays.definedNumberRetryMs, -1);
            }));
}

void KovAccountController::delayAction(std::function<void()> action, int delayMs, int wakeAfterInactiveMs)
{
    // In the current account's scope: a change of account drops it.
    new DelayedAction(forThisAccount(std::move(action)), delayMs, wakeAfterInactiveMs, m_accountScope);
}
