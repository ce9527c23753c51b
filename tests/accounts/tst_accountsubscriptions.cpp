// The rules and the delivery of the account state subscriptions, run against
// a facade whose account controller the test plays, in the test's thread.
#include "../interactor/fakeaccountcontroller.h"
#include "accountconnectionstate.h"
#include "accountconnectionstateconnector.h"
#include "accountisadmininformer.h"
#include "accountservicesinformer.h"
#include "accountsmodel.h"
#include "authorizationerrorconnector.h"
#include "authorizationstateconnector.h"
#include "authtokengotinformer.h"
#include "connectionstatefollower.h"
#include "currentsiplogininformer.h"
#include "customerstatusconnector.h"
#include "fakenetworkpath.h"
#include "networkaccessibility.h"
#include "phonenumberstateconnector.h"
#include "requestcurrentaccount.h"
#include "testenvironment.h"
#include "webactiontesting.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Interactor::Action;
using AccountConnectionState::Inputs;
using Model::Accounts::AccountConstPtr_t;
using Model::Accounts::AccountPtr_t;
using Account = Model::Accounts::Base;
using Observer = PhoneActivationObserver;
using WebActionTesting::runOn;

namespace {
AccountPtr_t account(const QString &sipLogin, int id, Account::Kind kind)
{
    auto record = AccountPtr_t::create();
    record->setSipLogin(sipLogin);
    record->setLogin(sipLogin + QStringLiteral("@example.test"));
    record->setId(id);
    record->setKind(kind);
    return record;
}
} // namespace

// Each test gets a new facade with a fake account controller, built in init and destroyed in
// cleanup. Only the fake network path lives across tests, and init resets its state each time. The
// test plays the controller by calling its setters or emitting its signals directly. Because the
// results are checked right after these calls, without any wait, deliveries made through the
// controller are shown to arrive in the test's own thread.
class tst_AccountSubscriptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void connectionStateRules_data();
    void connectionStateRules();
    void connectionStateFollowsEveryInputWhileTheContextLives();
    void stateConnectorsDeliverTheCurrentValueFirst();
    void authTokenGotInformer_data();
    void authTokenGotInformer();
    void adminInformerWaitsForTheUserType_data();
    void adminInformerWaitsForTheUserType();
    void requestCurrentAccount_data();
    void requestCurrentAccount();
    void sipLoginFollowsTheCurrentAccount();
    void servicesFollowTheAccountCurrentWhenSubscribed();

private:
    // The fake network path's factory is installed once for the whole run. Its state is set in
    // init and by tests, for example to Wired or to a combination that includes Other.
    Platform::FakeNetworkPath m_path;
    // The facade is held through a pointer so that cleanup can destroy it. That also ends every
    // subscription made during the test.
    std::unique_ptr<FacadeWithFakeController> m_facade;
};

void tst_AccountSubscriptions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // The factory is installed before init builds the first facade, so each facade's network
    // accessibility reads the fake path.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
}

void tst_AccountSubscriptions::init()
{
    // This undoes any state a previous test left behind, such as Wifi combined with Other. Wired
    // alone counts as no VPN: the first delivered connection state is Connected.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    // A new facade starts with fresh controller values and an empty accounts model. The phone
    // number state, for example, starts as UnknownPhoneNumber.
    m_facade = std::make_unique<FacadeWithFakeController>();
}

void tst_AccountSubscriptions::cleanup()
{
    // The facade is destroyed before the next init creates a new one.
    m_facade.reset();
}

// The columns follow the order of the Inputs fields that combine receives: register step,
// connection, customer status, line state and VPN.
void tst_AccountSubscriptions::connectionStateRules_data()
{
    QTest::addColumn<QString>("registerStatus");
    QTest::addColumn<AccountController::Connection>("connection");
    QTest::addColumn<AccountController::CustomerStatus>("customer");
    QTest::addColumn<Observer::ActivationState>("line");
    QTest::addColumn<bool>("vpn");
    QTest::addColumn<ConnectionStates::Type>("expected");

    const auto up = AccountController::ConnectionAccessible;
    const auto down = AccountController::NoConnection;
    const auto active = AccountController::CS_Active;
    const auto blocked = AccountController::CS_Blocked;
    const auto finBlocked = AccountController::CS_FinBlocked;
    // A null step means no set-up step is under way. Rows after the step rows use it to reach the
    // rules that follow.
    const QString none;

    // A set-up step rules over everything but a lost connection.
    QTest::newRow("step, connection lost")
        << u"addingVoipNumbers"_qs << down << active << Observer::ActivatedState << false
        << ConnectionStates::NoConnection;
    // The step wins even over a blocked customer and a line error.
    QTest::newRow("reserving numbers")
        << u"basicCustomerregistrationFinished"_qs << up << blocked << Observer::ActivationErrorState << false
        << ConnectionStates::ReservatingNumbers;
    // Step names are matched without regard to case, as this row and "adding numbers, capitals"
    // show.
    QTest::newRow("reserving, other case")
        << u"STARTINGASYCSTEP"_qs << up << active << Observer::ActivatedState << false
        << ConnectionStates::ReservatingNumbers;
    QTest::newRow("started step") << u"startedAsycStep"_qs << up << active << Observer::ActivatedState
                                  << false << ConnectionStates::ReservatingNumbers;
    QTest::newRow("owner params") << u"checkingOwnerParams"_qs << up << active << Observer::ActivatedState
                                  << false << ConnectionStates::ReservatingNumbers;
    QTest::newRow("getting numbers") << u"gettingVoipNumbers"_qs << up << active << Observer::ActivatedState
                                     << false << ConnectionStates::ReservatingNumbers;
    QTest::newRow("adding numbers, capitals")
        << u"ADDINGVOIPNUMBERS"_qs << up << active << Observer::ActivatedState << false
        << ConnectionStates::AddingNumbers;
    QTest::newRow("adding services") << u"addingServicesAndConfigThem"_qs << up << active
                                     << Observer::ActivatedState << false << ConnectionStates::AddingServices;
    QTest::newRow("basic entities") << u"createBasicEntities"_qs << up << active << Observer::ActivatedState
                                    << false << ConnectionStates::CreatingWorkplaces;
    QTest::newRow("workplaces") << u"createAndActivateWorkplaces"_qs << up << active
                                << Observer::ActivatedState << false << ConnectionStates::CreatingWorkplaces;
    QTest::newRow("sip account") << u"initializeSipAccountAndSoftphoneAccount"_qs << up << active
                                 << Observer::ActivatedState << false << ConnectionStates::CreatingAccount;
    QTest::newRow("did number") << u"addingDidNumber"_qs << up << active << Observer::ActivatedState << false
                                << ConnectionStates::CreatingAccount;
    QTest::newRow("pre-done") << u"preDone"_qs << up << active << Observer::ActivatedState << false
                              << ConnectionStates::CreatingAccount;
    // An unknown but non-empty step still counts as a step. It gives Undefined even with a
    // financially blocked customer and a VPN.
    QTest::newRow("unknown step") << u"somethingNew"_qs << up << finBlocked << Observer::ActivatedState
                                  << true << ConnectionStates::Undefined;
    // Without a step, a blocked customer comes before any connection matter.
    QTest::newRow("blocked") << none << down << blocked << Observer::ActivatingState << false
                             << ConnectionStates::AccountBlocked;
    // A financial block ranks above both the lost connection and the line that has no network.
    QTest::newRow("financially blocked, network lost")
        << none << down << finBlocked << Observer::ActivatedNoNetworkState << true
        << ConnectionStates::AccountFinBlocked;
    QTest::newRow("connection lost") << none << down << active << Observer::ActivatedState << true
                                     << ConnectionStates::NoConnection;
    // A line without network means no connection, even when the connection is up and a VPN is
    // present.
    QTest::newRow("line without network") << none << up << active << Observer::ActivatedNoNetworkState << true
                                          << ConnectionStates::NoConnection;
    // While the line is registering, a VPN is not reported yet.
    QTest::newRow("registering") << none << up << active << Observer::ActivatingState << true
                                 << ConnectionStates::Connecting;
    // A line error is shown as a VPN when one is present. The next row, without a VPN, gives
    // NoConnection.
    QTest::newRow("line error behind a VPN")
        << none << up << active << Observer::ActivationErrorState << true << ConnectionStates::VpnDetected;
    QTest::newRow("line error") << none << up << active << Observer::ActivationErrorState << false
                                << ConnectionStates::NoConnection;
    QTest::newRow("no location access") << none << up << active << Observer::ActivationNoLocationAccessState
                                        << false << ConnectionStates::NoLocationAccess;
    QTest::newRow("no background location")
        << none << up << active << Observer::ActivationNoLocationBackgroundAccessState << false
        << ConnectionStates::NoBackgroundLocationAccess;
    QTest::newRow("no location provider")
        << none << up << active << Observer::ActivationNoLocationProviderState << false
        << ConnectionStates::NoLocationProvider;
    QTest::newRow("no full accuracy")
        << none << up << active << Observer::ActivationNoLocationFullAccuracyState << false
        << ConnectionStates::NoFullLocationAccuracy;
    // Location problems rank above a VPN: a fake location with a VPN still gives
    // FakeLocationDetected.
    QTest::newRow("fake location") << none << up << active << Observer::ActivationFakeLocationDetectedState
                                   << true << ConnectionStates::FakeLocationDetected;
    QTest::newRow("registered behind a VPN")
        << none << up << active << Observer::ActivatedState << true << ConnectionStates::VpnDetected;
    QTest::newRow("registered") << none << up << active << Observer::ActivatedState << false
                                << ConnectionStates::Connected;
    // An unknown customer with no line at all still counts as Connected.
    QTest::newRow("no line yet") << none << up << AccountController::CS_Unknown << Observer::NoActivationState
                                 << false << ConnectionStates::Connected;
}

void tst_AccountSubscriptions::connectionStateRules()
{
    QFETCH(QString, registerStatus);
    QFETCH(AccountController::Connection, connection);
    QFETCH(AccountController::CustomerStatus, customer);
    QFETCH(Observer::ActivationState, line);
    QFETCH(bool, vpn);
    QFETCH(ConnectionStates::Type, expected);
    // combine is called with plain values, so the rules are checked without any facade or
    // controller.
    QCOMPARE(AccountConnectionState::combine(Inputs {registerStatus, connection, customer, line, vpn}),
             expected);
}

// Every change of an input is delivered, recomputed from all inputs, even
// when the result stays the same; nothing once the context is gone, and the
// follower that computed it goes too.
void tst_AccountSubscriptions::connectionStateFollowsEveryInputWhileTheContextLives()
{
    // The controller obtained here is the fake one, and the test drives it through its setters.
    FakeAccountController &controller = m_facade->controller();
    m_facade->networkAccessibility();
    auto context = std::make_unique<QObject>();
    QList<ConnectionStates::Type> delivered;
    // The connector delivers the state computed from the current inputs at once. With a Wired
    // path, no step, an accessible connection and no line, that state is Connected.
    runOn(m_facade.get(),
          new IA_AccountConnectionStateConnector(
              context.get(), [&delivered](ConnectionStates::Type state) { delivered.append(state); }));
    QCOMPARE(delivered, QList<ConnectionStates::Type> {ConnectionStates::Connected});

    controller.setCustomerStatus(AccountController::CS_Blocked);
    controller.setRegisterStatus(u"addingVoipNumbers"_qs);
    controller.setConnection(AccountController::NoConnection);
    controller.setRegisterStatus(QString());
    controller.setCustomerStatus(AccountController::CS_Active);
    controller.setConnection(AccountController::ConnectionAccessible);
    m_path.setState(Platform::NetworkAccessibilityBits::Wired | Platform::NetworkAccessibilityBits::Other);
    // Tracing the changes in order: blocked gives AccountBlocked. The step gives AddingNumbers. A
    // lost connection during the step gives NoConnection. Clearing the step gives AccountBlocked
    // again, because the block ranks above the lost connection. An active customer leaves
    // NoConnection. The restored connection gives Connected. The Other bit gives VpnDetected.
    const QList<ConnectionStates::Type> expected {
        ConnectionStates::Connected,    ConnectionStates::AccountBlocked, ConnectionStates::AddingNumbers,
        ConnectionStates::NoConnection, ConnectionStates::AccountBlocked, ConnectionStates::NoConnection,
        ConnectionStates::Connected,    ConnectionStates::VpnDetected};
    // The trailing network change comes through the fake path rather than the controller. QTRY
    // allows for a delivery that arrives later.
    QTRY_COMPARE(delivered, expected);
    // A change that leaves the result as it was is delivered all the same.
    m_path.setState(Platform::NetworkAccessibilityBits::Wifi | Platform::NetworkAccessibilityBits::Other);
    // Wifi combined with Other again yields VpnDetected, and the unchanged result is still
    // delivered.
    QTRY_COMPARE(delivered.size(), expected.size() + 1);
    QCOMPARE(delivered.constLast(), ConnectionStates::VpnDetected);

    context.reset();
    // The follower is a child of the controller. QTRY waits for it to disappear, since its removal
    // may come after the context is reset.
    QTRY_VERIFY(controller.findChildren<ConnectionStateFollower *>().isEmpty());
    controller.setCustomerStatus(AccountController::CS_FinBlocked);
    // A fixed wait: proves that the follower of a dead context delivers nothing.
    QTest::qWait(20);
    QCOMPARE(delivered.size(), expected.size() + 1);
}

void tst_AccountSubscriptions::stateConnectorsDeliverTheCurrentValueFirst()
{
    FakeAccountController &controller = m_facade->controller();
    // These values are set before any connector exists, so the first delivery of each connector
    // must show them.
    controller.setAuthorizationState(AccountController::AuthorizingState);
    controller.setCustomerStatus(AccountController::CS_NeedSignContract);
    auto context = std::make_unique<QObject>();
    QList<AccountController::AuthorizationState> states;
    QList<QPair<AccountController::Error, int>> errors;
    QList<AccountController::CustomerStatus> statuses;
    QList<AccountController::PhoneNumberState> numbers;
    runOn(m_facade.get(),
          new IA_AuthorizationStateConnector(context.get(), [&states](auto state) { states << state; }));
    runOn(m_facade.get(), new IA_AuthorizationErrorConnector(context.get(), [&errors](auto error, int code) {
              errors.append({error, code});
          }));
    runOn(m_facade.get(),
          new IA_CustomerStatusConnector(context.get(), [&statuses](auto status) { statuses << status; }));
    // The phone number state was never set, so its connector first delivers the facade's starting
    // value, UnknownPhoneNumber.
    runOn(m_facade.get(),
          new IA_PhonenumberStateConnector(context.get(), [&numbers](auto state) { numbers << state; }));
    // An error is an event: none is delivered at once.
    QVERIFY(errors.isEmpty());

    controller.setAuthorizationState(AccountController::AuthorizedState);
    controller.setCustomerStatus(AccountController::CS_Active);
    controller.setPhoneNumberState(AccountController::Bought);
    // The error is emitted directly on the fake to stand for the controller reporting it.
    emit controller.error(AccountController::InvalidLoginPasswordError, 204);
    QCOMPARE(states,
             (QList<AccountController::AuthorizationState> {AccountController::AuthorizingState,
                                                            AccountController::AuthorizedState}));
    QCOMPARE(statuses,
             (QList<AccountController::CustomerStatus> {AccountController::CS_NeedSignContract,
                                                        AccountController::CS_Active}));
    QCOMPARE(numbers,
             (QList<AccountController::PhoneNumberState> {AccountController::UnknownPhoneNumber,
                                                          AccountController::Bought}));
    QCOMPARE(
        errors,
        (QList<QPair<AccountController::Error, int>> {{AccountController::InvalidLoginPasswordError, 204}}));

    // Once the context is gone, none of the four connectors delivers again, neither states nor the
    // error event. The counts stay at 2, 2, 2 and 1.
    context.reset();
    controller.setAuthorizationState(AccountController::UnauthorizedState);
    controller.setCustomerStatus(AccountController::CS_Unknown);
    controller.setPhoneNumberState(AccountController::UnknownPhoneNumber);
    emit controller.error(AccountController::NoConnectionError, 3);
    QCOMPARE(states.size(), 2);
    QCOMPARE(statuses.size(), 2);
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(errors.size(), 1);
}

void tst_AccountSubscriptions::authTokenGotInformer_data()
{
    // The states in before are set before subscribing, and those in after are set once the
    // informer runs. The calls column is how often the callback must fire.
    QTest::addColumn<QList<AccountController::AuthorizationState>>("before");
    QTest::addColumn<QList<AccountController::AuthorizationState>>("after");
    QTest::addColumn<int>("calls");
    using States = QList<AccountController::AuthorizationState>;
    QTest::newRow("signed in already") << States {AccountController::AuthorizedState} << States {} << 1;
    // The informer fires on the first AuthorizedState and then goes away. The later sign-out and
    // sign-in therefore add nothing, and the count stays at 1.
    QTest::newRow("signing in, then in")
        << States {AccountController::AuthorizingState}
        << States {AccountController::AuthorizedState, AccountController::UnauthorizedState,
                   AccountController::AuthorizedState}
        << 1;
    // A failed sign-in makes the informer give up. The AuthorizedState that follows no longer
    // reaches it.
    QTest::newRow("signing in, then failed")
        << States {AccountController::AuthorizingState}
        << States {AccountController::UnauthorizedState, AccountController::AuthorizedState} << 0;
}

void tst_AccountSubscriptions::authTokenGotInformer()
{
    QFETCH(QList<AccountController::AuthorizationState>, before);
    QFETCH(QList<AccountController::AuthorizationState>, after);
    QFETCH(int, calls);
    FakeAccountController &controller = m_facade->controller();
    for (AccountController::AuthorizationState state : std::as_const(before))
        controller.setAuthorizationState(state);
    QObject context;
    int called = 0;
    // The QPointer becomes null when the informer is deleted, which lets the test see that it went
    // away.
    QPointer<IA_AuthTokenGotInformer> informer =
        new IA_AuthTokenGotInformer(&context, [&called] { ++called; });
    runOn(m_facade.get(), informer);
    for (AccountController::AuthorizationState state : std::as_const(after))
        controller.setAuthorizationState(state);
    QCOMPARE(called, calls);
    // It goes once it has called back or given up.
    QTRY_VERIFY(informer.isNull());
}

void tst_AccountSubscriptions::adminInformerWaitsForTheUserType_data()
{
    QTest::addColumn<Account::Type>("typeFirst");
    QTest::addColumn<bool>("accountGoesFirst");
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("administrator known") << Account::USER_TYPE_ADMIN << false << std::optional<bool>(true);
    QTest::newRow("user known") << Account::USER_TYPE_USER << false << std::optional<bool>(false);
    // With an unknown type, the informer waits for the edited row that makes the account an
    // administrator.
    QTest::newRow("learnt later") << Account::USER_TYPE_UNKNOWN << false << std::optional<bool>(true);
    // If the current account goes before its type is known, nothing is delivered. The informer
    // still goes away.
    QTest::newRow("account gone first") << Account::USER_TYPE_UNKNOWN << true << std::optional<bool>();
}

void tst_AccountSubscriptions::adminInformerWaitsForTheUserType()
{
    QFETCH(Account::Type, typeFirst);
    QFETCH(bool, accountGoesFirst);
    QFETCH(std::optional<bool>, expected);
    AccountsModel &accounts = m_facade->accountsModel();
    const AccountPtr_t current = account(u"ann"_qs, 3, Account::VERIFIED);
    current->setType(typeFirst);
    accounts.add(current);
    accounts.setCurrent(current);

    QObject context;
    std::optional<bool> delivered;
    int deliveries = 0;
    QPointer<IA_AccountIsAdminInformer> informer = new IA_AccountIsAdminInformer(&context, [&](bool isAdmin) {
        delivered = isAdmin;
        ++deliveries;
    });
    runOn(m_facade.get(), informer);
    // An index of -1 leaves the model with no current account.
    if (accountGoesFirst)
        accounts.setCurrentIndex(-1);
    // The account information arrives: the row changes.
    const AccountPtr_t informed = accounts.copyOf(current);
    informed->setType(Account::USER_TYPE_ADMIN);
    // The same edit is made twice. A delivery count of 1 shows that the informer answers only
    // once, whether it answered at subscription with a known type or after the first edit.
    accounts.editListed(current, informed);
    accounts.editListed(current, informed);
    QTRY_VERIFY(informer.isNull());
    QCOMPARE(delivered, expected);
    QCOMPARE(deliveries, expected ? 1 : 0);
}

// Tracing the rows: an id of 4 is delivered whatever its kind. With an id of -1, only demo and
// registering records are delivered. Verified and not-yet-verified records, like an empty model,
// produce the empty signal.
void tst_AccountSubscriptions::requestCurrentAccount_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("id");
    QTest::addColumn<Account::Kind>("kind");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("none") << false << 4 << Account::VERIFIED << false;
    QTest::newRow("signing in, not stored") << true << -1 << Account::NOT_VERIFIED << false;
    QTest::newRow("verified, not stored") << true << -1 << Account::VERIFIED << false;
    QTest::newRow("demo, not stored") << true << -1 << Account::DEMO << true;
    QTest::newRow("registering, not stored") << true << -1 << Account::CHECK_REGISTER << true;
    QTest::newRow("stored") << true << 4 << Account::NOT_VERIFIED << true;
}

void tst_AccountSubscriptions::requestCurrentAccount()
{
    QFETCH(bool, listed);
    QFETCH(int, id);
    QFETCH(Account::Kind, kind);
    QFETCH(bool, delivered);
    const AccountPtr_t current = account(u"bea"_qs, id, kind);
    if (listed) {
        m_facade->accountsModel().add(current);
        m_facade->accountsModel().setCurrent(current);
    }
    m_facade->controller().setCustomerStatus(AccountController::CS_Blocked);
    m_facade->controller().setPhoneNumberState(AccountController::Buying);

    // Each row is run in both modes. The answer then comes through currentAccount or through
    // currentAccountWithStatuses, never both.
    for (bool withStatuses : {false, true}) {
        auto *request = new IA_RequestCurrentAccount(withStatuses);
        QSignalSpy plain(request, &IA_RequestCurrentAccount::currentAccount);
        QSignalSpy statuses(request, &IA_RequestCurrentAccount::currentAccountWithStatuses);
        QSignalSpy empty(request, &IA_RequestCurrentAccount::empty);
        // The request is kept alive after it runs so the spies can still be read. It is deleted by
        // hand at the end of each pass.
        request->setAutoDelete(false);
        runOn(m_facade.get(), request);
        QCOMPARE(empty.size(), delivered ? 0 : 1);
        QCOMPARE(plain.size(), delivered && !withStatuses ? 1 : 0);
        QCOMPARE(statuses.size(), delivered && withStatuses ? 1 : 0);
        // value(0) returns an empty list when nothing was emitted. Rows without a delivery
        // therefore never index past the end of the spy.
        const QList<QVariant> answer = withStatuses ? statuses.value(0) : plain.value(0);
        if (delivered) {
            // The listed record itself, not a copy.
            QCOMPARE(answer.at(0).value<AccountConstPtr_t>(), AccountConstPtr_t(current));
            if (withStatuses) {
                // The statuses are the controller's values at the time of the request, Blocked and
                // Buying, set before the loop.
                QCOMPARE(answer.at(1).value<AccountController::CustomerStatus>(),
                         AccountController::CS_Blocked);
                QCOMPARE(answer.at(2).value<AccountController::PhoneNumberState>(),
                         AccountController::Buying);
            }
        }
        delete request;
    }
}

// The SIP login at once (empty without an account), then again on every
// change of the current account or of any row.
void tst_AccountSubscriptions::sipLoginFollowsTheCurrentAccount()
{
    AccountsModel &accounts = m_facade->accountsModel();
    const AccountPtr_t first = account(u"cid"_qs, 1, Account::VERIFIED);
    const AccountPtr_t second = account(u"dan"_qs, 2, Account::VERIFIED);
    accounts.add(first);
    accounts.add(second);
    auto context = std::make_unique<QObject>();
    QStringList delivered;
    runOn(m_facade.get(), new IA_CurrentSipLoginInformer(context.get(), [&delivered](const QString &login) {
              delivered << login;
          }));
    QCOMPARE(delivered, QStringList {QString()});

    accounts.setCurrent(second);
    const AccountPtr_t renamed = accounts.copyOf(first);
    renamed->setName(u"Cid"_qs);
    accounts.editListed(first, renamed);
    QCOMPARE(delivered, (QStringList {QString(), u"dan"_qs, u"dan"_qs}));

    // After the context is reset, changing the current account delivers nothing, and the count
    // stays at 3.
    context.reset();
    accounts.setCurrent(first);
    QCOMPARE(delivered.size(), 3);
}

// Services of the account current at subscription, not empty at once only:
// later changes of that account arrive even after another became current.
void tst_AccountSubscriptions::servicesFollowTheAccountCurrentWhenSubscribed()
{
    AccountsModel &accounts = m_facade->accountsModel();
    const AccountPtr_t first = account(u"eve"_qs, 1, Account::VERIFIED);
    const AccountPtr_t second = account(u"fay"_qs, 2, Account::VERIFIED);
    accounts.add(first);
    accounts.add(second);
    accounts.setCurrent(first);
    QObject context;
    QList<QJsonObject> delivered;
    runOn(m_facade.get(), new IA_AccountServicesInformer(&context, [&delivered](const QJsonObject &services) {
              delivered << services;
          }));
    QVERIFY(delivered.isEmpty());

    const QJsonObject services {{u"services"_qs, QJsonObject {{u"call_swap_by_extension"_qs, true}}}};
    // The second account becomes current before any services are set. Only the first account's
    // change is then delivered, and the second's is not.
    accounts.setCurrent(second);
    first->setAvailableServices(services);
    second->setAvailableServices(QJsonObject {{u"services"_qs, QJsonObject()}});
    QCOMPARE(delivered, QList<QJsonObject> {services});

    // Subscribed while the account has services: they come at once.
    QList<QJsonObject> atOnce;
    // This second informer is subscribed while second is current and already holds an object, even
    // one whose services map is empty. It delivers that object at once.
    runOn(m_facade.get(),
          new IA_AccountServicesInformer(&context, [&atOnce](const QJsonObject &given) { atOnce << given; }));
    QCOMPARE(atOnce.size(), 1);
    QCOMPARE(atOnce.constFirst(), second->availableServices());
}

QTEST_GUILESS_MAIN(tst_AccountSubscriptions)
#include "tst_accountsubscriptions.moc"
