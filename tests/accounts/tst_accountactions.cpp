// The account actions as the screens use them: queued on the interactor's
// worker thread of a back end started as the program starts it, against the
// operator stand-in for the web API, a kamailio registrar with digest
// authentication and a peer SIP core that calls the signed-in line.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountactivator.h"
#include "accountbase.h"
#include "accountconnectionstateconnector.h"
#include "accountdeactivator.h"
#include "accountisadmininformer.h"
#include "accountsmodel.h"
#include "authorizationerrorconnector.h"
#include "authorizationstateconnector.h"
#include "authtokengotinformer.h"
#include "checksavedaccounts.h"
#include "currentextensionnumberinformer.h"
#include "currentsiplogininformer.h"
#include "databasethreadservice.h"
#include "interactor.h"
#include "interactorinitializedinformer.h"
#include "jsonrpcapi.h"
#include "messagecapture.h"
#include "networkaccessibility.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "removeaccount.h"
#include "requestcurrentaccount.h"
#include "requestlastaccount.h"
#include "requestpreviousconnectedaccount.h"
#include "settings.h"
#include "startupbatch.h"
#include "typeregistratorprocessor.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace WebApiTest;
using ActionQueueTesting::drainQueue;
using ActionQueueTesting::onFacade;
using namespace Interactor::Action;
using Model::Accounts::AccountConstPtr_t;
using Model::Accounts::AccountPtr_t;
using Account = Model::Accounts::Base;

namespace {
// Upper bound for every wait on a signal, the queue or the server; waits that end with the line
// activated use PhoneActivationObserver::activationTimeoutMs instead.
constexpr int kTimeoutMs = 10000;
// The registrar's password of every user.
const QString kSipPassword = QStringLiteral("secret");
const QString kWebLogin = QStringLiteral("owner@example.test");
// A second web login, used when two rows must be listed at once, so that removing one of them can
// leave the other signed in.
const QString kOtherWebLogin = QStringLiteral("deputy@example.test");
const QString kWebPassword = QStringLiteral("web-pass-Acc9");
const QString kToken = QStringLiteral("token-acc-73");
// The registrar user of the signed-in line: getSipPassword answers with it, and as a login without
// "@" it also serves as a SIP login.
const QString kOwnUser = QStringLiteral("e2e");
// The peer registered in initTestCase; it calls kOwnUser to find out whether the line is
// registered.
const QString kPeerUser = QStringLiteral("bob");

// The action is created with new and is not deleted here; it runs on the interactor's worker
// thread and answers through its own signals.
void queue(InteractorBase *action)
{
    ActionQueueTesting::owner()->inqueueAction(action);
}

// What IA_RequestCurrentAccount answered.
struct CurrentAnswer
{
    // Set by any of the three answers; it stays false when none arrives within kTimeoutMs.
    bool answered = false;
    bool empty = false;
    // Starts at -2, which no check accepts: the tests require an id above 0 or an id they stored.
    int id = -2;
    QString login;
    QString sipLogin;
    // Both states keep these unknown values unless the request answered with
    // currentAccountWithStatuses.
    AccountController::CustomerStatus customerStatus = AccountController::CS_Unknown;
    AccountController::PhoneNumberState phoneNumberState = AccountController::UnknownPhoneNumber;
};
} // namespace

// The test cases run in declaration order against one back end, so each one starts from the
// accounts, rows and line state the previous ones leave; signOutTakesTheLineOffTheRegistrar, for
// example, begins with the line that signInRegistersTheLine registered.
class tst_AccountActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void startsSignedOutWithNothingStored();
    void signInFailure_data();
    void signInFailure();
    void signInRegistersTheLine();
    void signOutTakesTheLineOffTheRegistrar();
    void sipLoginAccountSignsInOnItsOwnRow();
    void removalKeepsTheCurrentAccountOrSignsItOutFirst();
    void restoreSignsTheLastSipAccountInByItsId();
    void noSecretReachesTheLog();

private:
    // Every message of the process while the program runs.
    std::unique_ptr<MessageCapture> m_messages;

    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    QJsonObject goodScenario() const;
    // Wraps the method answers in the "methods" object that m_standIn takes; false when it refused
    // the scenario.
    bool setScenario(const QJsonObject &methods);
    // The peer calls the line: true when the registrar routed the call to it
    // (it rang), false when it found no registration; the call is ended.
    std::optional<bool> lineIsReachable();
    CurrentAnswer currentAccount(bool withStatuses);
    int accountRows();
    // Only the latest activation state counts: an ActivatedState followed by a deactivation reads
    // as false, and so does an empty history.
    bool lineActivated() const
    {
        return !m_lineStates.isEmpty() && m_lineStates.constLast() == PhoneActivationObserver::ActivatedState;
    }
    bool signIn(const QString &login, const QString &password);
    bool signOut();

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_network;
    // The registrar and the factory of registered peers; its port goes into the SIP identity and
    // domain of every account.
    RegisteredRig m_rig;
    std::unique_ptr<SipTestCore> m_peer;
    std::unique_ptr<StartUpBatch> m_startUp;

    // The screens' subscriptions, made once with this object as context.
    QObject m_screen;
    // Each list holds every value its subscription delivered, in order; the tests clear the ones
    // they check before acting.
    QList<AccountController::AuthorizationState> m_states;
    QList<QPair<AccountController::Error, int>> m_errors;
    QList<ConnectionStates::Type> m_connectionStates;
    QList<PhoneActivationObserver::ActivationState> m_lineStates;
    QStringList m_sipLogins;
};

// A successful sign-in of a plain user, not an administrator: the SIP identity points at the local
// registrar, and the workplace list is empty.
QJsonObject tst_AccountActions::goodScenario() const
{
    // 8589934593 is 2^33 + 1, above 32 bits, so any narrower id type on the way would change the
    // workplace id.
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934593)},
                            {QStringLiteral("user_type"), QStringLiteral("user")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("name"), QStringLiteral("Owner")},
                            {QStringLiteral("dial_id"), QStringLiteral("101")}};
    return {
        {QStringLiteral("getToken"), tokenAnswer(kToken)},
        {QStringLiteral("getSipPassword"),
         sipPasswordAnswer(QStringLiteral("%1@127.0.0.1:%2").arg(kOwnUser).arg(m_rig.port()), kSipPassword)},
        {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})},
        {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})}};
}

bool tst_AccountActions::setScenario(const QJsonObject &methods)
{
    return m_standIn.setScenario({{QStringLiteral("methods"), methods}});
}

std::optional<bool> tst_AccountActions::lineIsReachable()
{
    // Counts the ringing states already recorded, so that the ringing of an earlier probe is not
    // taken for this call's.
    const int ringingBefore = m_peer->callStates().count(LinphoneCallStateOutgoingRinging);
    // nullopt means the probe itself failed; the tests compare against true or false, so it never
    // passes.
    if (!m_peer->invite(identity(kOwnUser)))
        return std::nullopt;
    const auto ended = [this] {
        const LinphoneCallState state = m_peer->lastCallState();
        return state == LinphoneCallStateError || state == LinphoneCallStateReleased
            || state == LinphoneCallStateEnd;
    };
    const auto rang = [this, ringingBefore] {
        return m_peer->callStates().count(LinphoneCallStateOutgoingRinging) > ringingBefore;
    };
    // Waits for either outcome; if neither comes within kTimeoutMs the probe gives nullopt.
    if (!QTest::qWaitFor([&] { return rang() || ended(); }, kTimeoutMs))
        return std::nullopt;
    // Ringing proves the registrar found the registration; the call is hung up and must end before
    // the next probe starts.
    if (rang()) {
        m_peer->terminate();
        if (!QTest::qWaitFor(ended, kTimeoutMs))
            return std::nullopt;
        return true;
    }
    // Only a "not found" reason counts as no registration; any other failure of the call gives
    // nullopt, not false.
    if (linphone_call_get_reason(m_peer->lastCall()) != LinphoneReasonNotFound)
        return std::nullopt;
    return false;
}

CurrentAnswer tst_AccountActions::currentAccount(bool withStatuses)
{
    CurrentAnswer answer;
    // A local context object: it is destroyed on return, which disconnects the lambdas that
    // capture answer by reference, so a late answer cannot write to a gone object.
    QObject receiver;
    auto *request = new IA_RequestCurrentAccount(withStatuses);
    const auto take = [&answer](const AccountConstPtr_t &account) {
        answer.answered = true;
        answer.id = account->id();
        answer.login = account->login();
        answer.sipLogin = account->sipLogin();
    };
    connect(request, &IA_RequestCurrentAccount::currentAccount, &receiver, take);
    // This answer fills the account fields through take and adds both states; the other signal
    // leaves them unknown.
    connect(request, &IA_RequestCurrentAccount::currentAccountWithStatuses, &receiver,
            [&answer, take](const AccountConstPtr_t &account, AccountController::CustomerStatus status,
                            AccountController::PhoneNumberState number) {
                take(account);
                answer.customerStatus = status;
                answer.phoneNumberState = number;
            });
    // Answered with no account: empty is set, and the id stays at -2.
    connect(request, &IA_RequestCurrentAccount::empty, &receiver, [&answer] {
        answer.answered = true;
        answer.empty = true;
    });
    queue(request);
    // Unanswered, it reads as not answered.
    (void)QTest::qWaitFor([&answer] { return answer.answered; }, kTimeoutMs);
    return answer;
}

int tst_AccountActions::accountRows()
{
    int rows = -1;
    // The row count is read inside onFacade; -1 comes back when onFacade reports failure.
    if (!onFacade([&rows](Interactor::Interactor &facade) { rows = facade.accountsModel().rowCount(); }))
        return -1;
    return rows;
}

bool tst_AccountActions::signIn(const QString &login, const QString &password)
{
    // Cleared first so that lineActivated sees only states from this attempt, not the activation
    // of an earlier sign-in.
    m_lineStates.clear();
    queue(new IA_AccountActivator(login, password));
    // Both the authorised state and the line's activation must arrive, so the wait uses the longer
    // activation timeout.
    return QTest::qWaitFor(
        [this] {
            return !m_states.isEmpty() && m_states.constLast() == AccountController::AuthorizedState
                && lineActivated();
        },
        PhoneActivationObserver::activationTimeoutMs);
}

bool tst_AccountActions::signOut()
{
    queue(new IA_AccountDeactivator);
    // Done only when the last authorization state is UnauthorizedState and the line is no longer
    // activated.
    return QTest::qWaitFor(
        [this] {
            return !m_states.isEmpty() && m_states.constLast() == AccountController::UnauthorizedState
                && !lineActivated();
        },
        kTimeoutMs);
}

void tst_AccountActions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // No interactor may exist yet; the start-up batch below brings one up the way the program does
    // at start.
    QVERIFY(!Interactor::Owner::exists());
    m_messages = std::make_unique<MessageCapture>();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=true\nzel.database.debug=false"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    // Reachability is read from m_network from here on, so a test can cut the network with
    // setState.
    Platform::NetworkAccessibility::setImplFactory(m_network.factory());

    QVERIFY(m_rig.start());
    QVERIFY(m_work.isValid());
    // Starts with the good scenario; each test replaces it through setScenario.
    QVERIFY2(m_standIn.start({{QStringLiteral("methods"), goodScenario()}}, m_work.path()),
             qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    m_peer = m_rig.registeredPeer({kPeerUser, 440, 1000, false});
    QVERIFY(m_peer);

    // The program's first batch on a fresh home.
    m_startUp = std::make_unique<StartUpBatch>();
    bool initialized = false;
    auto *informer = new IA_InteractorInitializedInformer;
    connect(informer, &IA_InteractorInitializedInformer::initialized, this,
            [&initialized] { initialized = true; });
    queue(informer);
    // The facade is touched only after the informer reports that the interactor is initialised.
    QTRY_VERIFY_WITH_TIMEOUT(initialized, kTimeoutMs);
    // Failures of the web API are final after a few quick resends.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
        policy.resendDelayMs = 100;
        policy.networkWaitReportMs = 300;
        facade.softphoneapiV2().setResendPolicy(policy);
    }));

    // The subscriptions use m_screen as context, so they stay connected for every test that
    // follows.
    queue(new IA_AuthorizationStateConnector(
        &m_screen, [this](AccountController::AuthorizationState state) { m_states.append(state); }));
    queue(new IA_AuthorizationErrorConnector(&m_screen, [this](AccountController::Error error, int code) {
        m_errors.append({error, code});
    }));
    queue(new IA_AccountConnectionStateConnector(
        &m_screen, [this](ConnectionStates::Type state) { m_connectionStates.append(state); }));
    queue(new IA_PhoneActivationObserver(
        &m_screen, [this](PhoneActivationObserver::ActivationState state) { m_lineStates.append(state); }));
    queue(new IA_CurrentSipLoginInformer(&m_screen,
                                         [this](const QString &login) { m_sipLogins.append(login); }));
    // Draining ensures every subscription is in place before the first values are compared.
    QVERIFY(drainQueue());
    // Each subscription reported the current value at once: signed out, connected, and an empty
    // SIP login.
    QCOMPARE(m_states, QList<AccountController::AuthorizationState> {AccountController::UnauthorizedState});
    QCOMPARE(m_connectionStates, QList<ConnectionStates::Type> {ConnectionStates::Connected});
    QCOMPARE(m_sipLogins, QStringList {QString()});
}

void tst_AccountActions::cleanupTestCase()
{
    // The worker thread is stopped first, with a ten-second limit, so no action runs while the
    // objects below are torn down.
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    m_startUp.reset();
    m_peer.reset();
    m_rig = {};
    m_standIn.stop();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
    // Released last, so that messages logged during teardown are still captured.
    m_messages.reset();
}

void tst_AccountActions::startsSignedOutWithNothingStored()
{
    std::optional<bool> saved;
    bool lastDelivered = false;
    auto *check = new IA_CheckSavedAccounts;
    connect(check, &IA_CheckSavedAccounts::hasSavedAccounts, this, [&saved](bool has) { saved = has; });
    auto *last = new IA_RequestLastAccount;
    // When nothing is stored, lastAccount is never emitted; the flag checks that it did not arrive
    // before the queue drained.
    connect(last, &IA_RequestLastAccount::lastAccount, this, [&lastDelivered] { lastDelivered = true; });
    queue(check);
    queue(last);
    QVERIFY(drainQueue());
    QCOMPARE(saved, std::optional<bool>(false));
    QVERIFY(!lastDelivered);
    QVERIFY(currentAccount(false).empty);
}

void tst_AccountActions::signInFailure_data()
{
    QTest::addColumn<QJsonObject>("tokenAnswer");
    QTest::addColumn<bool>("networkUp");
    QTest::addColumn<AccountController::Error>("expectedError");
    QTest::addColumn<int>("expectedCode");

    // A -32602 answer to getToken counts as a wrong login or password, while -32000 is an unknown
    // error; each reports its own code.
    QTest::newRow("wrong password") << rpcError(-32602, QStringLiteral("Invalid params")) << true
                                    << AccountController::InvalidLoginPasswordError << -32602;
    QTest::newRow("server error") << rpcError(-32000, QStringLiteral("Server error")) << true
                                  << AccountController::UnknownError << -32000;
    // The connection is dropped without an answer on ten posts in a row, more than the quick
    // resends use up; both network cases expect the same error and code.
    QTest::newRow("connection dropped")
        << QJsonObject {{QStringLiteral("drop"), true}, {QStringLiteral("repeat"), 10}} << true
        << AccountController::NoConnectionError << 3;
    // The server would accept here, but the network path is set to None, so the failure comes from
    // the network state and not from an answer.
    QTest::newRow("no network") << tokenAnswer(kToken) << false << AccountController::NoConnectionError << 3;
}

// Each failure is reported once, leaves the account signed out and not
// remembered, and keeps its login listed for the next attempt.
void tst_AccountActions::signInFailure()
{
    QFETCH(QJsonObject, tokenAnswer);
    QFETCH(bool, networkUp);
    QFETCH(AccountController::Error, expectedError);
    QFETCH(int, expectedCode);

    QJsonObject methods = goodScenario();
    methods.insert(QStringLiteral("getToken"), tokenAnswer);
    QVERIFY(setScenario(methods));
    if (!networkUp)
        m_network.setState(Platform::NetworkAccessibilityBits::None);
    m_errors.clear();
    m_states.clear();

    // The password text does not matter, since the server's answer is fixed by the scenario.
    queue(new IA_AccountActivator(kWebLogin, QStringLiteral("not-the-password")));
    QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, kTimeoutMs);
    // Restored before the checks: a failing QCOMPARE returns at once and would otherwise leave the
    // network cut for the next test.
    m_network.setState(Platform::NetworkAccessibilityBits::Wired);
    QCOMPARE(m_errors.constFirst().first, expectedError);
    QCOMPARE(m_errors.constFirst().second, expectedCode);
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_states.isEmpty() && m_states.constLast() == AccountController::UnauthorizedState, kTimeoutMs);
    // The attempt did start, but it never reached the authorised state.
    QVERIFY(m_states.contains(AccountController::AuthorizingState));
    QVERIFY(!m_states.contains(AccountController::AuthorizedState));

    QVERIFY(currentAccount(false).empty);
    bool lastDelivered = false;
    auto *last = new IA_RequestLastAccount;
    connect(last, &IA_RequestLastAccount::lastAccount, this, [&lastDelivered] { lastDelivered = true; });
    queue(last);
    QVERIFY(drainQueue());
    QVERIFY(!lastDelivered);
    // One row after each data row: the failed login keeps a single row, reused on every attempt
    // instead of adding one per attempt.
    QCOMPARE(accountRows(), 1);
    // Still one error after the queue drained, so the failure was not reported a second time.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(!lineActivated());
}

// After the failures above, the same login signs in: the state reaches
// authorised, the registrar routes calls to the line, and every screen's
// subscription hears of it.
void tst_AccountActions::signInRegistersTheLine()
{
    // Restores the answers that the data rows of signInFailure replaced.
    QVERIFY(setScenario(goodScenario()));
    m_states.clear();
    m_errors.clear();
    m_connectionStates.clear();
    bool tokenGot = false;
    std::optional<bool> isAdmin;
    QStringList extensions;
    queue(new IA_AuthTokenGotInformer(&m_screen, [&tokenGot] { tokenGot = true; }));
    // A local context: these two subscriptions end with this test, unlike those made on m_screen.
    QObject screen;
    queue(new IA_CurrentExtensionNumberInformer(
        &screen, [&extensions](const QString &number) { extensions.append(number); }));
    m_lineStates.clear();
    queue(new IA_AccountActivator(kWebLogin, kWebPassword));
    // Asked while signing in: the user type is not known before the account
    // information comes.
    queue(new IA_AccountIsAdminInformer(&screen, [&isAdmin](bool admin) { isAdmin = admin; }));
    QTRY_VERIFY_WITH_TIMEOUT(!m_states.isEmpty() && m_states.constLast() == AccountController::AuthorizedState
                                 && lineActivated(),
                             PhoneActivationObserver::activationTimeoutMs);
    // Exactly two states, with no extra transition between authorising and authorised.
    QCOMPARE(m_states,
             (QList<AccountController::AuthorizationState> {AccountController::AuthorizingState,
                                                            AccountController::AuthorizedState}));
    QVERIFY(m_errors.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(tokenGot, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(isAdmin, std::optional<bool>(false), kTimeoutMs);
    // The extension comes from the dial_id "101" in goodScenario's account information.
    QTRY_VERIFY_WITH_TIMEOUT(extensions.contains(QStringLiteral("101")), kTimeoutMs);
    // The SIP login is the user part of the identity that getSipPassword answered with.
    QTRY_COMPARE_WITH_TIMEOUT(m_sipLogins.constLast(), kOwnUser, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_connectionStates.isEmpty()
                                 && m_connectionStates.constLast() == ConnectionStates::Connected,
                             kTimeoutMs);
    // The connection passed through Connecting before it settled back on Connected.
    QVERIFY(m_connectionStates.contains(ConnectionStates::Connecting));

    const CurrentAnswer current = currentAccount(true);
    QVERIFY(current.answered && !current.empty);
    QCOMPARE(current.login, kWebLogin);
    QVERIFY(current.id > 0);
    // A user, not an administrator: the customer is never asked about.
    QCOMPARE(current.customerStatus, AccountController::CS_Unknown);
    QCOMPARE(current.phoneNumberState, AccountController::UnknownPhoneNumber);
    int lastId = -1;
    auto *last = new IA_RequestLastAccount;
    connect(last, &IA_RequestLastAccount::lastAccount, this,
            [&lastId](const AccountConstPtr_t &account) { lastId = account->id(); });
    queue(last);
    // The account signed in is now the one remembered as last.
    QTRY_COMPARE_WITH_TIMEOUT(lastId, current.id, kTimeoutMs);

    QCOMPARE(lineIsReachable(), std::optional<bool>(true));
    // Still one row: the same login as the failed attempts, stored once.
    QCOMPARE(accountRows(), 1);
}

void tst_AccountActions::signOutTakesTheLineOffTheRegistrar()
{
    // Relies on the line that signInRegistersTheLine left registered.
    QVERIFY(lineActivated());
    m_states.clear();
    QVERIFY(signOut());
    QCOMPARE(m_states, QList<AccountController::AuthorizationState> {AccountController::UnauthorizedState});
    // false, not nullopt: the registrar answered "not found", so the registration was removed.
    QCOMPARE(lineIsReachable(), std::optional<bool>(false));

    // The account stays offered for the next sign-in, and is no longer the one
    // signed in again at start.
    QCOMPARE(accountRows(), 1);
    QVERIFY(currentAccount(false).empty);
    QStringList offered;
    bool lastDelivered = false;
    auto *previous = new IA_RequestPreviousConnectedAccount;
    connect(previous, &IA_RequestPreviousConnectedAccount::previousConnectedAccount, this,
            [&offered](const QString &account, const QString &password) {
                offered = {account, password};
            });
    auto *last = new IA_RequestLastAccount;
    connect(last, &IA_RequestLastAccount::lastAccount, this, [&lastDelivered] { lastDelivered = true; });
    queue(previous);
    queue(last);
    QVERIFY(drainQueue());
    // The previous connection offers both login and password for the next sign-in.
    QCOMPARE(offered, (QStringList {kWebLogin, kWebPassword}));
    QVERIFY(!lastDelivered);
    // The SIP login subscription falls back to an empty login once the account is signed out.
    QTRY_COMPARE_WITH_TIMEOUT(m_sipLogins.constLast(), QString(), kTimeoutMs);
}

// A login without "@" is a SIP login: a failed attempt leaves its row, the
// next attempt signs in on that same row, and signing out deletes it.
void tst_AccountActions::sipLoginAccountSignsInOnItsOwnRow()
{
    QJsonObject failing = goodScenario();
    failing.insert(QStringLiteral("getToken"), rpcError(-32000, QStringLiteral("Server error")));
    QVERIFY(setScenario(failing));
    m_errors.clear();
    queue(new IA_AccountActivator(kOwnUser, kSipPassword));
    QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, kTimeoutMs);
    // Two rows: the web login kept from earlier tests, plus the SIP login that was just refused.
    QCOMPARE(accountRows(), 2);

    QVERIFY(setScenario(goodScenario()));
    QVERIFY(signIn(kOwnUser, kSipPassword));
    QCOMPARE(accountRows(), 2);
    const CurrentAnswer current = currentAccount(false);
    // A SIP-login account has no web login; only its SIP login is set.
    QVERIFY(current.login.isEmpty());
    QCOMPARE(current.sipLogin, kOwnUser);
    QVERIFY(current.id > 0);
    const QList<QJsonObject> tokens = m_standIn.bodiesOf(QStringLiteral("getToken"));
    // The SIP login is posted to getToken as the username.
    QCOMPARE(tokens.constLast().value(QStringLiteral("params")).toObject().value(QStringLiteral("username")),
             QJsonValue(kOwnUser));
    QCOMPARE(lineIsReachable(), std::optional<bool>(true));

    QVERIFY(signOut());
    // Signing out deleted the SIP-login row, leaving only the web login's row.
    QCOMPARE(accountRows(), 1);
    QCOMPARE(lineIsReachable(), std::optional<bool>(false));
}

// Removing a row before the signed-in account leaves that account signed in;
// removing the signed-in account signs it out first, line included.
void tst_AccountActions::removalKeepsTheCurrentAccountOrSignsItOutFirst()
{
    // Adds a second web login next to the one kept from earlier tests, so two rows are listed.
    QVERIFY(signIn(kOtherWebLogin, kWebPassword));
    QCOMPARE(accountRows(), 2);
    // Counts the getToken posts, so the test can show that the removal signs nobody in again.
    const int tokensBefore = m_standIn.bodiesOf(QStringLiteral("getToken")).size();
    m_states.clear();

    // Row 0 is the earlier web login, not the signed-in account.
    queue(new IA_RemoveAccount(0));
    QVERIFY(drainQueue());
    QCOMPARE(accountRows(), 1);
    const CurrentAnswer kept = currentAccount(false);
    QCOMPARE(kept.login, kOtherWebLogin);
    // No state change at all: the signed-in account was left alone.
    QVERIFY(m_states.isEmpty());
    QVERIFY(lineActivated());
    // No new getToken post, so nobody signed in again.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), tokensBefore);
    QCOMPARE(lineIsReachable(), std::optional<bool>(true));

    // Row 0 now holds the signed-in account, so this removal must sign it out first.
    queue(new IA_RemoveAccount(0));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_states.isEmpty() && m_states.constLast() == AccountController::UnauthorizedState, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!lineActivated(), kTimeoutMs);
    QCOMPARE(accountRows(), 0);
    QVERIFY(currentAccount(false).empty);
    QCOMPARE(lineIsReachable(), std::optional<bool>(false));
    std::optional<bool> saved;
    auto *check = new IA_CheckSavedAccounts;
    connect(check, &IA_CheckSavedAccounts::hasSavedAccounts, this, [&saved](bool has) { saved = has; });
    queue(check);
    // The empty list is also reported as nothing saved.
    QTRY_COMPARE_WITH_TIMEOUT(saved, std::optional<bool>(false), kTimeoutMs);
    // Nothing of it is left in the database either: a reload finds nothing.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.reloadAccounts(); }));
    QVERIFY(drainQueue());
    // A fixed wait: proves that no row of the refused account is stored.
    QTest::qWait(200);
    QCOMPARE(accountRows(), 0);
}

// At start the account signed in last is signed in again: a stored SIP-login
// account is found by its id among several without a web login.
void tst_AccountActions::restoreSignsTheLastSipAccountInByItsId()
{
    // Builds a verified SIP-login account on the local registrar, without any web login.
    const auto sipAccount = [this](const QString &user) {
        auto account = AccountPtr_t::create();
        account->setSipLogin(user);
        account->setSipPassword(kSipPassword);
        account->setSipDomain(QStringLiteral("127.0.0.1:%1").arg(m_rig.port()));
        account->setKind(Account::VERIFIED);
        return account;
    };
    const AccountPtr_t other = sipAccount(QStringLiteral("carol"));
    const AccountPtr_t own = sipAccount(kOwnUser);
    QVERIFY(onFacade([&](Interactor::Interactor &facade) {
        facade.addAccount(other, false);
        facade.addAccount(own, false);
    }));
    int ownId = -1;
    // Retried until the second row, own, has a stored id above 0; that id is then saved as the
    // last account.
    QTRY_VERIFY_WITH_TIMEOUT(onFacade([&ownId](Interactor::Interactor &facade) {
                                 const AccountPtr_t listed = facade.accountsModel().itemByIndex(1);
                                 ownId = listed->id();
                                 Settings::instance().setLastAccountId(ownId);
                             }) && ownId > 0,
                             kTimeoutMs);

    m_states.clear();
    m_lineStates.clear();
    // Runs the same restore the program runs at start.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.activateLastLoginAccount(); }));
    QTRY_VERIFY_WITH_TIMEOUT(lineActivated(), PhoneActivationObserver::activationTimeoutMs);
    QCOMPARE(m_states.constLast(), AccountController::AuthorizedState);
    // Stored again in its own row, not in a second one.
    const CurrentAnswer current = currentAccount(false);
    // The same id shows that the account was signed in on its stored row.
    QCOMPARE(current.id, ownId);
    QCOMPARE(current.sipLogin, kOwnUser);
    // Two rows: the other SIP account and own, with no duplicate.
    QCOMPARE(accountRows(), 2);
    QCOMPARE(lineIsReachable(), std::optional<bool>(true));
    QVERIFY(signOut());
}

void tst_AccountActions::noSecretReachesTheLog()
{
    const QStringList log = MessageCapture::lines();
    // More than 100 lines shows that the capture ran with debug output on; an empty log would pass
    // the loop without proving anything.
    QVERIFY(log.size() > 100);
    for (const QString &line : std::as_const(log)) {
        // Every captured line is checked against each of the three values.
        for (const QString &secret : {kWebPassword, kToken, kSipPassword})
            QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("secret in the log: ") + line));
    }
}

QTEST_GUILESS_MAIN(tst_AccountActions)
#include "tst_accountactions.moc"
