#pragma once

#include "accountcontroller.h"
#include "accountcredentials.h"
#include "accountstore.h"
#include "failurekind.h"
#include "growingpause.h"
#include "kovaccountinfo.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <map>
#include <utility>

class AccountsModel;
class Money;
class QTimer;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

// The account controller of business accounts: signs the current account in
// to the operator's web API, keeps its token, announces its workplace's SIP
// credentials and keeps its account information fresh.
//
// Thread contract: lives on the interactor worker thread with the web API
// client; the accounts list lives in the GUI thread and is changed through its
// thread-safe operations; the database answers come back queued. Every answer
// that belongs to one current account is bound to that account: a change of
// the current account drops whatever was asked for the previous one.
//
// Another current account is a new session: the values start over from
// UnauthorizedState even between two signed-in accounts, while a row number
// that only moves (an earlier row removed, the list reloaded) changes
// nothing. The user type and billing of the current account are announced
// whenever they differ from the ones announced last.
class KovAccountController : public AccountController
{
    Q_OBJECT

public:
    // How long the controller waits before it asks the server again.
    struct Delays
    {
        // Between two questions about a self-registration under way.
        int registrationPollMs = 3000;
        // After a registration token or registration status question failed.
        int registrationRetryMs = 30000;
        // While the contract is not signed; a return to the program after
        // the inactivity below asks at once.
        int customerStatusRecheckMs = 300000;
        int customerStatusWakeAfterInactiveMs = 60000;
        // While a bought number is on its way to the account.
        int phoneNumberPollMs = 3000;
        // While no number can be set as the caller number, or setting one failed.
        int definedNumberRetryMs = 3000;
        // What the session needs (the line's SIP credentials, the account
        // information) is asked for again after a failure, first after this
        // pause, then after twice the last one up to the cap. One that
        // failed for want of network is asked for at once when the network
        // returns or another request succeeds; any other keeps its pause.
        int retryFirstPauseMs = 5000;
        int retryPauseCapMs = 300000;
    };

    // Waits out the pause before a retry: the product's runs a timer; a
    // test's takes the pause and runs the retry when it chooses. A retry is
    // dropped with its scope (a change of the current account, or a retry
    // that was run sooner).
    using RetryTimer = std::function<void(int pauseMs, std::function<void()> retry, QObject *scope)>;

    KovAccountController(AccountsModel &accounts, JsonRpcApi::v2::JsonRpcApi &api, QObject *parent = nullptr);
    ~KovAccountController() override;

    // Applies to the waits that start afterwards.
    void setDelays(const Delays &delays);
    void setRetryTimer(RetryTimer timer);

    // A login with "@" signs in the listed account with that web login, any
    // other the one without a web login that has it as SIP login; a new
    // login adds an account.
    void Authorize(const QString &login, const QString &password, bool registeredCustomer) override;
    // A demo account: signed in at once, without a token or a SIP identity.
    void AuthorizeDemoAccount(const QString &phone, const QString &smsCode);
    void Unauthorize() override;
    void UpdateAccountInfo() override;
    void saveCurrentAccountId(int id) override;
    // The customer who registered on the current (demo) account: the account
    // becomes the customer's and follows the registration on the server,
    // announcing each step as the register status, until it is done and
    // signs in. Nothing without a current account.
    void AuthorizeRegisteredCustomer(const QString &login, const QString &password,
                                     const QString &registrationToken);
    // The first payment of a customer registered in this run is a milestone.
    void TrackPayment(const Money &amount, const QString &source);
    bool eventTracked(RegistrationEvent event) const { return (m_registrationEvents & event) != 0; }
    // Ask again for the customer status, showing CS_Updating meanwhile.
    void UpdateCustomerStatus();
    void SetPhoneNumberBuyingState() override;
    // The line's password may have been changed on the server: it is asked
    // for once, as after a sign-in. Other credentials register the line
    // again; the same ones leave it refused, and a further refusal asks
    // nothing until other credentials come or the account signs in again.
    void onSipCredentialsRefused() override;

    Model::Accounts::AccountPtr_t getCurrentAccount() const;
    // Travels with the credentials to the token keeper.
    bool isBusiness() const { return true; }

private:
    // Runs handler with the answer's arguments only while the account that
    // was current when it was made is still current.
    template<typename Handler> auto forThisAccount(Handler handler)
    {
        // The return type lets the signal connection find the arguments the handler takes.
        return
            [this, generation = m_accountGeneration, handler = std::move(handler)](auto &&...args)
                -> decltype(std::declval<const Handler &>()(std::forward<decltype(args)>(args)...), void()) {
                if (generation == m_accountGeneration)
                    handler(std::forward<decltype(args)>(args)...);
            };
    }
    // A context for answers of the current account; gone at its next change.
    QObject *createReceiver();

    // The current account's listed record and a copy of it to change and
    // hand back with m_store.edit(listed, copy, ...).
    struct CurrentEdit
    {
        Model::Accounts::AccountPtr_t listed;
        Model::Accounts::AccountPtr_t copy;
        explicit operator bool() const { return bool(listed); }
    };
    CurrentEdit editCurrent() const;

    void onCurrentAccountChanged();
    // Whether account is the one the controller follows already: the same
    // record, or the same stored account reloaded into a new record.
    bool isFollowedAccount(const Model::Accounts::AccountPtr_t &account) const;
    void followAccount(const Model::Accounts::AccountPtr_t &account);
    // The values of a signed-out controller.
    void resetAccountValues();
    // Announces a user type or billing of the current account that differs
    // from the last one announced, whichever way the record changed.
    void announceAccountValues();
    void activateAccount();
    void onTokenActive();
    void onAccountStored(int id);
    void onActivationError(int code);
    // The server refused the sign-in (a wrong login or password reads as
    // such): the account is signed out and the user told.
    void endRefusedSignIn(int code);
    void onNoNetworkAccessible();
    void onKeeperDestroyed(const QObject *keeper);
    void signOutAfterNoConnection();

    // What the session needs from the server, each asked again after a failure.
    enum class Need { SipCredentials, AccountInfo, CustomerStatus, PhoneNumberState };
    void onNeedFailed(Need need, int code, std::function<void()> askAgain);
    void onNeedMet(Need need);
    // Asks at once for what waits for its retry after a failure of the
    // network; the others keep their pauses.
    void retryLostNow();
    void runRetry(Need need);
    void forgetFailures();
    // The connection value from what fails now, the gravest first.
    void updateConnection();
    GrowingPause &pauseOf(Need need);
    static const char *nameOf(Need need);

    void getSipCredentials(bool alreadyActive);
    void onSipCredentials(const AccountCredentials::SipIdentity &identity, bool alreadyActive);
    void announceSipCredentials(const AccountCredentials::SipIdentity &identity, const char *where);
    // The identity the product's settings name; complete only when they name all of it.
    static AccountCredentials::SipIdentity productSipIdentity();
    void onBackendApiChanged(const QString &backend);

    void getAccountInfo();
    void onAccountInfo(const JsonRpcApi::KovAccountInfoPtr_t &info);
    void accountInfoUpdatedNotify();

    // The customer's state, asked for administrators once signed in.
    void requestCustomerState(Model::Accounts::Base::Type userType);
    // Follows the current self-registered customer's registration on the
    // server; a new check replaces one under way.
    void checkAccountRegistered();
    void checkRegistration(quint64 round);
    void getRegisterToken(quint64 round);
    void pollRegistrationStatus(quint64 round);
    void retryRegistrationCheck(quint64 round);
    bool isRegistrationRound(quint64 round) const;
    void accountRegisterStatusChanged(bool done, const QString &status);
    void addRegistrationEvent(RegistrationEvent event);

    void getAvailableServices();
    void onAvailableServices(const QJsonObject &services);
    void getCustomerStatus();
    void onCustomerStatus(quint32 flags);
    void getPhoneNumberState();
    void checkDefinedNumber();
    // A numbers question that failed while a number is being bought is asked again.
    void onNumbersQuestionFailed(int code, std::function<void()> askAgain);
    void updateDefinedNumber(const QString &number);
    bool followsPhoneNumber() const;
    // Runs action after delayMs unless the current account changes first.
    void delayAction(std::function<void()> action, int delayMs, int wakeAfterInactiveMs);

    AccountsModel &m_accounts;
    JsonRpcApi::v2::JsonRpcApi &m_api;
    AccountStore m_store;
    // Receivers of the current account's answers.
    QObject *m_accountScope = nullptr;
    quint64 m_accountGeneration = 0;
    // The keeper this controller made last, compared only: a keeper replaced
    // by a newer one signs nobody out when it goes.
    const QObject *m_activeKeeper = nullptr;
    // The account the values above belong to.
    QWeakPointer<const Model::Accounts::Base> m_followedRecord;
    int m_followedId = -1;
    bool m_followsAccount = false;
    // The user type and billing last announced; unknown without an account.
    Model::Accounts::Base::Type m_announcedType = Model::Accounts::Base::USER_TYPE_UNKNOWN;
    QString m_announcedBilling;

    Delays m_delays;
    RetryTimer m_retryTimer;
    struct PendingRetry
    {
        QPointer<QObject> scope;
        std::function<void()> askAgain;
        JsonRpcApi::FailureKind kind = JsonRpcApi::FailureKind::NoNetwork;
    };
    QMap<Need, PendingRetry> m_pendingRetries;
    QMap<Need, JsonRpcApi::FailureKind> m_failing;
    std::map<Need, GrowingPause> m_pauses;
    // The credentials whose refusal was answered by asking the server once
    // more; empty when no refusal is being answered.
    AccountCredentials::SipIdentity m_refusedIdentityAskedAgain;
    // The current account's registration token was fetched in this session.
    bool m_hasRegistrationToken = false;
    // Each registration check gets a new round; a superseded one stops.
    quint64 m_registrationRound = 0;
    unsigned m_registrationEvents = 0;
};
