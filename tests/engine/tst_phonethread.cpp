/*
 * Tests the PhoneThread engine end to end, against a registrar rig that challenges for digest
 * credentials and against peer SIP cores. initTestCase installs one FakeNetworkPath for every
 * engine, so tests change the network state by calling m_network. Each test builds its own
 * EngineThreadFixture and activates an account. It then checks the fixture's recorded activation
 * signals and states, and asks the registrar whether it knows a user. countIterations and
 * engineTakesTurns let negative checks wait on a number of engine iterations instead of a fixed
 * time. iterationPeriodFollowsEngineState uses reach() to drive the engine to a stage under a
 * frozen pacer clock.
 */
#include "enginethreadfixture.h"
#include "fakenetworkpath.h"
#include "phoneconfigurator.h"
#include "registeredrig.h"
#include "registertypes.h"

#include <QCryptographicHash>
#include <QUdpSocket>
#include <QtTest>

using State = PhoneActivationObserver::ActivationState;

namespace {

// The engine's own turns from now on, counted as it takes them. The count
// outlives the engine it is given to.
void countIterations(EngineThreadFixture &fixture, int &iterations)
{
    // The engine's own iteration runs first and the count rises only afterwards, so the count only
    // ever includes finished turns. Because `iterations` is captured by reference, callers declare
    // it before the fixture so it is destroyed after the engine.
    fixture.engine.d_func()->SetIterationWrapper([&iterations](const std::function<void()> &iterate) {
        iterate();
        ++iterations;
    });
}

// True once the engine has taken `turns` more turns: what it was to send by
// then has gone out and been answered.
bool engineTakesTurns(const int &iterations, int turns)
{
    // The target is fixed when the call starts: with 40 turns counted and turns 10, the wait ends
    // when the count reaches 50, or fails after 5 s.
    const int until = iterations + turns;
    return QTest::qWaitFor([&] { return iterations >= until; }, 5000);
}

} // namespace

// The engine object against a kamailio registrar that asks digest
// authentication (every user's password is "secret") and a peer SIP core.
class TestPhoneThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void operationsWithoutCoreAreNeutral();
    void sipPortFromArguments_data();
    void sipPortFromArguments();

    void registersAndUnregistersOnDeactivation();
    void registersAtProductIterationPeriod();
    void wrongPasswordIsAnActivationError();
    void emptyCredentialsAreRefused();
    void identityWithPlusRegistersWithoutIt();
    void storedDigestIsCheckedAgainstPassword();
    void registrationSettingsApplyToNextAccount();
    void activationInBackgroundWaitsForForeground();
    void deinitUnregisters();
    void backgroundRemovesRegistrationWithoutCalls();
    void networkChangeRegistersAgain();
    void newAddressOnTheSameLinkRegistersAgainAtOnce_data();
    void newAddressOnTheSameLinkRegistersAgainAtOnce();
    void callPlacedAndAnsweredThroughRegistrar();
    void incomingCallAnswered();
    void conferenceAndMessagesThroughFacade();
    void pastCallsDoNotPileUpInTheLibrary();
    void iterationPeriodFollowsEngineState_data();
    void iterationPeriodFollowsEngineState();

private:
    // What the engine is doing when the iteration period is read.
    enum Stage {
        NoAccount,
        Registering,
        RegisteringAtSilentRegistrar,
        Registered,
        Calling,
        Ringing,
        InCall,
        AfterCall,
    };
    // Returns false when the stage could not be reached, so the test fails instead of reading the
    // period in the wrong state.
    bool reach(Stage stage, EngineThreadFixture &fixture, SipTestCore &bob);

    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    // Every account uses the rig's password "secret"; waits up to 10 s for STATE_ACTIVATED.
    bool activate(EngineThreadFixture &fixture, const QString &user);

    // One registrar shared by all tests; registrarAnswer and registersLogged read its view of the
    // bindings.
    RegisteredRig m_rig;
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
    // Set only by the RegisteringAtSilentRegistrar stage, and kept here so the socket stays bound
    // until the test releases it.
    std::unique_ptr<QUdpSocket> m_silentRegistrar;
};

void TestPhoneThread::initTestCase()
{
    Zadedodev::RegisterTypes();
    // Every monitor the engine creates reports this path.
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    // Installed before any fixture exists, so every engine's monitor reads from m_network.
    Platform::NetworkAccessibility::setImplFactory(m_network->factory());
    // If the rig fails to start, the whole test case fails.
    QVERIFY(m_rig.start());
}

void TestPhoneThread::cleanupTestCase()
{
    // Assigning a default rig releases the one started in initTestCase, before the network factory
    // is removed.
    m_rig = {};
    Platform::NetworkAccessibility::setImplFactory({});
}

bool TestPhoneThread::activate(EngineThreadFixture &fixture, const QString &user)
{
    fixture.engine.ActivateAccount(identity(user), QStringLiteral("secret"));
    return QTest::qWaitFor(
        [&] { return fixture.engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED; },
        10000);
}

void TestPhoneThread::operationsWithoutCoreAreNeutral()
{
    PhoneThread engine;
    QVERIFY(!engine.IsInitialized());
    QVERIFY(engine.IsAccountDeactivated());
    // Without an account, no credentials count as valid.
    QVERIFY(!engine.CheckValidActivatedAccount(identity(QStringLiteral("a")), QStringLiteral("secret")));
    QVERIFY(engine.GetCallStatuses().isEmpty());
    QCOMPARE(engine.GetCallDuration(QStringLiteral("1")), 0);
    QVERIFY(!engine.RegisterEnabled());
    // Activating, holding and calling without Init do nothing, and the account stays deactivated.
    engine.ActivateAccount(identity(QStringLiteral("a")), QStringLiteral("secret"));
    engine.HoldCall(QStringLiteral("1"));
    engine.CallToNumber(PhoneNumberString(QStringLiteral("100")), 0);
    QVERIFY(engine.IsAccountDeactivated());

    // After Deinit, the same.
    engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    QVERIFY(engine.IsInitialized());
    // The configurator reads the engine's live core: UDP on, TCP and TLS off.
    const Transport transport = engine.GetConfigurator()->GetTransport();
    QVERIFY(transport.port(Transport::UDP) != 0);
    QCOMPARE(transport.port(Transport::TCP), 0);
    QCOMPARE(transport.port(Transport::TLS), 0);
    // After Deinit the configurator reads all-zero ports, showing that it follows the live core
    // rather than a copy of its settings.
    engine.Deinit();
    QVERIFY(!engine.IsInitialized());
    QVERIFY(engine.IsAccountDeactivated());
    QVERIFY(engine.GetCallStatuses().isEmpty());
    QCOMPARE(engine.GetConfigurator()->GetTransport(), Transport(0, 0, 0, false));
}

void TestPhoneThread::sipPortFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("port");
    // Splits on single spaces, so each word becomes one argument.
    const auto args = [](const char *text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    QTest::newRow("port and number") << args("zelphone port 5070") << 5070;
    // When "port" appears twice, the first number wins.
    QTest::newRow("first occurrence") << args("zelphone port 5071 port 5072") << 5071;
    // "port" as the last argument, with nothing after it, gives no port.
    QTest::newRow("last argument") << args("zelphone -v port") << -1;
    QTest::newRow("not a number") << args("zelphone port five") << -1;
    // Zero, a value above 65535 and a negative number are all rejected.
    QTest::newRow("zero") << args("zelphone port 0") << -1;
    QTest::newRow("too large") << args("zelphone port 70000") << -1;
    QTest::newRow("negative") << args("zelphone port -5") << -1;
    // Only the exact word "port" counts; "--port" is not recognised.
    QTest::newRow("absent") << args("zelphone --port 5070") << -1;
}

void TestPhoneThread::sipPortFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, port);
    // value_or(-1) turns "no port" into -1, so it compares against the rows that expect nothing.
    QCOMPARE(PhoneThreadPrivate::sipPortFromArguments(arguments).value_or(-1), port);
}

void TestPhoneThread::registersAndUnregistersOnDeactivation()
{
    EngineThreadFixture fixture;
    QVERIFY(fixture.engine.IsAccountDeactivated());
    QVERIFY(activate(fixture, QStringLiteral("alice")));
    // Both the exact order of activation signals and the observer's states are checked.
    QCOMPARE(fixture.activationSignals,
             QStringList({QStringLiteral("activationInProgress"), QStringLiteral("activated")}));
    QCOMPARE(fixture.states, QList<State>({State::ActivatingState, State::ActivatedState}));
    QVERIFY(!fixture.engine.IsAccountDeactivated());
    QVERIFY(fixture.engine.RegisterEnabled());
    QVERIFY(fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("alice")),
                                                      QStringLiteral("secret")));
    QVERIFY(!fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("alice")),
                                                       QStringLiteral("other")));
    QVERIFY(!fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("bob")),
                                                       QStringLiteral("secret")));
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("alice")), RegistrarAnswer::Known);

    // A second account while one is present is refused.
    fixture.engine.ActivateAccount(identity(QStringLiteral("bob")), QStringLiteral("secret"));
    QVERIFY(fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("alice")),
                                                      QStringLiteral("secret")));

    fixture.activationSignals.clear();
    fixture.engine.DeactivateAccount();
    QVERIFY(fixture.engine.IsAccountDeactivated());
    QCOMPARE(fixture.activationSignals.last(), QStringLiteral("deactivated"));
    QCOMPARE(fixture.observer->activationState(), State::NoActivationState);
    // The registrar forgets the binding only after the un-registration reaches it, hence the
    // retrying compare.
    QTRY_COMPARE_WITH_TIMEOUT(registrarAnswer(m_rig.port(), QStringLiteral("alice")),
                              RegistrarAnswer::NotKnown, 5000);

    // A new activation is announced as a first one again.
    fixture.activationSignals.clear();
    // Activating after a deactivation emits "activated" again, not "activationRefresh".
    QVERIFY(activate(fixture, QStringLiteral("alice")));
    QVERIFY(fixture.activationSignals.contains(QStringLiteral("activated")));
    QVERIFY(!fixture.activationSignals.contains(QStringLiteral("activationRefresh")));
}

void TestPhoneThread::registersAtProductIterationPeriod()
{
    // Runs at the product's real iteration interval instead of the fixture's default.
    EngineThreadFixture fixture(PhoneThreadPrivate::iterationIntervalMs);
    QVERIFY(activate(fixture, QStringLiteral("olga")));
    QCOMPARE(fixture.states, QList<State>({State::ActivatingState, State::ActivatedState}));
    fixture.engine.DeactivateAccount();
    QCOMPARE(fixture.states.last(), State::NoActivationState);
}

void TestPhoneThread::wrongPasswordIsAnActivationError()
{
    EngineThreadFixture fixture;
    QSignalSpy errors(&fixture.engine, &PhoneThread::activationError);
    fixture.engine.ActivateAccount(identity(QStringLiteral("carol")), QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    // The first argument of the error signal is the bare user name; the third is the error type.
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("carol"));
    QCOMPARE(errors.at(0).at(2).value<ActivationErrors::TYPE>(),
             ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR);
    QCOMPARE(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ERROR);
    QCOMPARE(fixture.observer->activationState(), State::ActivationErrorState);
    // A rejected login leaves no binding at the registrar.
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("carol")), RegistrarAnswer::NotKnown);
}

void TestPhoneThread::emptyCredentialsAreRefused()
{
    EngineThreadFixture fixture;
    QSignalSpy errors(&fixture.engine, &PhoneThread::activationError);
    fixture.engine.ActivateAccount(identity(QStringLiteral("dave")), QString());
    // An empty password is refused at once: the error is already counted, with no waiting.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(2).value<ActivationErrors::TYPE>(),
             ActivationErrors::ACTIVATION_EMPTY_CREDENTIALS_ERROR);
    QVERIFY(fixture.engine.IsAccountDeactivated());
    // The status stays; the observer shows the error.
    QCOMPARE(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_DEACTIVATED);
    QCOMPARE(fixture.observer->activationState(), State::ActivationErrorState);
}

void TestPhoneThread::identityWithPlusRegistersWithoutIt()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("+74951234567")));
    // The registrar knows the user without the leading "+".
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("74951234567")), RegistrarAnswer::Known);
    // The owner compares with what it was given: the same credentials match
    // with or without the "+", so no needless re-registration follows.
    QVERIFY(fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("+74951234567")),
                                                      QStringLiteral("secret")));
    QVERIFY(fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("74951234567")),
                                                      QStringLiteral("secret")));
    QVERIFY(!fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("+74951234568")),
                                                       QStringLiteral("secret")));
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::storedDigestIsCheckedAgainstPassword()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("kim")));
    // A record that keeps only the digest of user, domain and password.
    LinphoneCore *core = fixture.engine.d_func()->GetCore();
    linphone_core_clear_all_auth_info(core);
    const QByteArray ha1 = QCryptographicHash::hash("kim:127.0.0.1:secret", QCryptographicHash::Md5).toHex();
    LinphoneAuthInfo *info = linphone_factory_create_auth_info(linphone_factory_get(), "kim", nullptr,
                                                               nullptr, ha1.constData(), nullptr, nullptr);
    linphone_core_add_auth_info(core, info);
    // The test's own reference is dropped once the record has been handed to the core.
    linphone_auth_info_unref(info);
    QVERIFY(
        fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("kim")), QStringLiteral("secret")));
    // The check against HA1 is case-sensitive: "Secret" does not match.
    QVERIFY(!fixture.engine.CheckValidActivatedAccount(identity(QStringLiteral("kim")),
                                                       QStringLiteral("Secret")));
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::registrationSettingsApplyToNextAccount()
{
    EngineThreadFixture fixture;
    TLPhonePrivate *phone = fixture.engine.d_func();
    QCOMPARE(phone->GetRegistrationState(), TLPhonePrivate::RegistrationNoAccount);
    // Set before activation, so the account created afterwards uses an expiry of 120.
    phone->SetRegistrationPeriod(120);
    QVERIFY(activate(fixture, QStringLiteral("leo")));
    QCOMPARE(phone->GetRegistrationState(), TLPhonePrivate::RegistrationRegistered);
    LinphoneAccount *account = linphone_core_get_default_account(phone->GetCore());
    QCOMPARE(linphone_account_params_get_expires(linphone_account_get_params(account)), 120);

    // Switched off and waited for: the registrar forgets the binding.
    fixture.engine.EnableRegister(false, true);
    QCOMPARE(phone->GetRegistrationState(), TLPhonePrivate::RegistrationSwitchedOff);
    QVERIFY(!fixture.engine.RegisterEnabled());
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("leo")), RegistrarAnswer::NotKnown);
    // Switching back on likewise returns with leo registered again.
    fixture.engine.EnableRegister(true, true);
    QCOMPARE(phone->GetRegistrationState(), TLPhonePrivate::RegistrationRegistered);
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("leo")), RegistrarAnswer::Known);
    fixture.engine.DeactivateAccount();
    QCOMPARE(phone->GetRegistrationState(), TLPhonePrivate::RegistrationNoAccount);
}

void TestPhoneThread::activationInBackgroundWaitsForForeground()
{
    int iterations = 0;
    EngineThreadFixture fixture;
    countIterations(fixture, iterations);
    // Background is set before activation, so the account is held back rather than registered.
    fixture.engine.SetBackgroundState(true);
    fixture.engine.ActivateAccount(identity(QStringLiteral("mia")), QStringLiteral("secret"));
    // Only "activationNone" is emitted while in the background.
    QCOMPARE(fixture.activationSignals, QStringList({QStringLiteral("activationNone")}));
    QVERIFY(!fixture.engine.RegisterEnabled());
    // Nothing registers while in the background, however many turns the
    // engine takes.
    QVERIFY(engineTakesTurns(iterations, 10));
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("mia")), RegistrarAnswer::NotKnown);
    // Leaving the background starts the held-back registration, which ends with "activated".
    fixture.engine.SetBackgroundState(false);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              10000);
    QCOMPARE(fixture.activationSignals.last(), QStringLiteral("activated"));
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::deinitUnregisters()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("erin")));
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("erin")), RegistrarAnswer::Known);
    fixture.engine.Deinit();
    QVERIFY(!fixture.engine.IsInitialized());
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("erin")), RegistrarAnswer::NotKnown);
}

void TestPhoneThread::backgroundRemovesRegistrationWithoutCalls()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("frank")));
    fixture.activationSignals.clear();

    fixture.engine.SetBackgroundState(true);
    // Going into the background with no calls drops the registration: status NONE, observer
    // ActivatedNoNetworkState, and the binding is gone from the registrar.
    QCOMPARE(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_NONE);
    QCOMPARE(fixture.observer->activationState(), State::ActivatedNoNetworkState);
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("frank")), RegistrarAnswer::NotKnown);

    // The same value again changes nothing.
    fixture.engine.SetBackgroundState(true);
    QCOMPARE(fixture.activationSignals, QStringList({QStringLiteral("activationNone")}));

    fixture.engine.SetBackgroundState(false);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              10000);
    // Coming back to the foreground counts as a refresh, not as a new activation.
    QCOMPARE(fixture.activationSignals.last(), QStringLiteral("activationRefresh"));
    QVERIFY(!fixture.activationSignals.contains(QStringLiteral("activated")));
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("frank")), RegistrarAnswer::Known);

    // Background running keeps the registration.
    fixture.engine.SetBackgroundRunning(true);
    fixture.engine.SetBackgroundState(true);
    QCOMPARE(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED);
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::networkChangeRegistersAgain()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("grace")));
    // Counts the REGISTER requests the rig has logged, so a new one can be detected later.
    const qsizetype registersBefore = m_rig.registersLogged();
    QVERIFY(registersBefore > 0);
    fixture.activationSignals.clear();

    // Losing the network takes the account out of ACTIVATED; Wi-Fi coming back registers it again
    // as a refresh.
    m_network->setState(Platform::NetworkAccessibilityBits::None);
    QTRY_VERIFY_WITH_TIMEOUT(
        fixture.engine.GetActivationStatus().state() != ActivationStatus::STATE_ACTIVATED, 5000);
    m_network->setState(Platform::NetworkAccessibilityBits::Wifi);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.registersLogged() > registersBefore, 5000);
    QCOMPARE(fixture.activationSignals.last(), QStringLiteral("activationRefresh"));
    QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("grace")), RegistrarAnswer::Known);
    // Put back to Wired, since m_network is shared by the tests that follow.
    m_network->setState(Platform::NetworkAccessibilityBits::Wired);
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::newAddressOnTheSameLinkRegistersAgainAtOnce_data()
{
    QTest::addColumn<Platform::NetworkAccessibilityState>("kind");
    QTest::addColumn<bool>("newAddress");
    QTest::addColumn<bool>("registersAgain");
    // A cable into another network, or a new lease: the same kind of link,
    // another address.
    QTest::newRow("wired, new address") << Platform::NetworkAccessibilityBits::Wired << true << true;
    QTest::newRow("wi-fi, new address") << Platform::NetworkAccessibilityBits::Wifi << true << true;
    // Another kind of link is another path too.
    QTest::newRow("wired to wi-fi") << Platform::NetworkAccessibilityBits::Wifi << false << true;
    // Nothing changed: nothing to renew.
    QTest::newRow("wired, unchanged") << Platform::NetworkAccessibilityBits::Wired << false << false;
}

// The registration points at the address the line had; the registrar hears
// from the line again at once, not at the refresh an hour later.
void TestPhoneThread::newAddressOnTheSameLinkRegistersAgainAtOnce()
{
    QFETCH(Platform::NetworkAccessibilityState, kind);
    QFETCH(bool, newAddress);
    QFETCH(bool, registersAgain);
    // Every row starts on Wired at the first address, except the Wi-Fi new-address row, which
    // starts on Wi-Fi so that only the address changes.
    m_network->setPath(Platform::NetworkAccessibilityBits::Wired, "first address");
    if (kind != Platform::NetworkAccessibilityBits::Wired && newAddress)
        m_network->setPath(kind, "first address");
    int iterations = 0;
    EngineThreadFixture fixture;
    countIterations(fixture, iterations);
    // With an hour-long period, no scheduled refresh can explain a new REGISTER during the test.
    fixture.engine.SetRegistrationPeriod(3600);
    QVERIFY(activate(fixture, QStringLiteral("kate")));
    // Settled: the registrar's answers to the first registration are in.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              5000);
    const qsizetype registersBefore = m_rig.registersLogged();
    QVERIFY(registersBefore > 0);
    fixture.activationSignals.clear();

    // Rows with newAddress false keep the first address; only the link kind may change.
    m_network->setPath(kind, newAddress ? "second address" : "first address");
    if (registersAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(m_rig.registersLogged() > registersBefore, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(),
                                  ActivationStatus::STATE_ACTIVATED, 10000);
        // The renewed registration shows up as a refresh, never as "activated".
        QVERIFY(!fixture.activationSignals.contains(QStringLiteral("activated")));
        QCOMPARE(registrarAnswer(m_rig.port(), QStringLiteral("kate")), RegistrarAnswer::Known);
    } else {
        // An unchanged path sends nothing, however many turns the engine takes.
        QVERIFY(engineTakesTurns(iterations, 10));
        QCOMPARE(m_rig.registersLogged(), registersBefore);
        QVERIFY(fixture.activationSignals.isEmpty());
    }
    fixture.engine.DeactivateAccount();
    // Restores the starting path for the next row and test.
    m_network->setPath(Platform::NetworkAccessibilityBits::Wired, "first address");
}

void TestPhoneThread::callPlacedAndAnsweredThroughRegistrar()
{
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, true});
    // bob registers with the rig, so the engine can reach him by the plain name "bob".
    QVERIFY(m_rig.registerCore(bob, QStringLiteral("bob")));

    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("henry")));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    QSignalSpy established(&fixture.engine, &PhoneThread::callEstablished);
    QSignalSpy terminated(&fixture.engine, &PhoneThread::callTerminated);
    fixture.engine.CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(trying.count(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, 10000);
    // The engine's established signal is followed by bob's own side reaching StreamsRunning.
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), 5000);
    const CallStatusContainer calls = fixture.engine.GetCallStatuses();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).callStatus, CallStatus::OUT_ESTABLISHED);

    // An established call renegotiates when the network comes back.
    const int updatesBefore = bob.remoteUpdates();
    m_network->setState(Platform::NetworkAccessibilityBits::Wifi);
    QTRY_VERIFY_WITH_TIMEOUT(bob.remoteUpdates() > updatesBefore, 5000);
    m_network->setState(Platform::NetworkAccessibilityBits::Wired);

    // The call id comes from the first argument of the established signal.
    fixture.engine.TerminateCall(established.at(0).at(0).value<CallDescription>().id());
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), 5000);
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::incomingCallAnswered()
{
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("ivy")));
    SipTestCore bob({QStringLiteral("bob")});
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    QSignalSpy established(&fixture.engine, &PhoneThread::callEstablished);
    // bob is not registered and calls ivy's identity directly.
    QVERIFY(bob.invite(identity(QStringLiteral("ivy"))));
    QTRY_COMPARE_WITH_TIMEOUT(trying.count(), 1, 5000);
    // For an incoming call, callTryCalling carries a description marked incoming, whose id is used
    // to accept the call.
    const CallDescription call = trying.at(0).at(0).value<CallDescription>();
    QVERIFY(call.incoming());
    fixture.engine.AcceptInCall(call.id(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), 5000);
    bob.terminate();
    // A hang-up from the remote side empties the engine's call list.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 5000);
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::conferenceAndMessagesThroughFacade()
{
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, true});
    SipTestCore carol({QStringLiteral("carol"), 1000, 440, true});
    QVERIFY(m_rig.registerCore(bob, QStringLiteral("bob")));
    QVERIFY(m_rig.registerCore(carol, QStringLiteral("carol")));

    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("pam")));
    QSignalSpy established(&fixture.engine, &PhoneThread::callEstablished);
    fixture.engine.CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, 10000);
    fixture.engine.CallToNumber(PhoneNumberString(QStringLiteral("carol")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 2, 10000);
    const QString first = established.at(0).at(0).value<CallDescription>().id();
    const QString second = established.at(1).at(0).value<CallDescription>().id();

    // The join call returns at once; the conference state is reached asynchronously, hence the
    // waits that follow.
    QVERIFY(fixture.engine.JoinCallsToConference(first, second));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.IsMainStreamInConference(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        fixture.engine.IsCallInConference(first) && fixture.engine.IsCallInConference(second), 10000);
    // Ending the conference releases both participants' calls.
    fixture.engine.TerminateConference();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(carol.lastCallState()), int(LinphoneCallStateReleased), 10000);

    // A text message reaches the peer's core through the registrar.
    QStringList texts;
    // The callback is captureless, so it can be a C function pointer. It finds `texts` again
    // through the user data of the callbacks that are currently running.
    LinphoneCoreCbs *callbacks = linphone_factory_create_core_cbs(linphone_factory_get());
    linphone_core_cbs_set_user_data(callbacks, &texts);
    linphone_core_cbs_set_message_received(
        callbacks, [](LinphoneCore *core, LinphoneChatRoom *, LinphoneChatMessage *message) {
            auto *received = static_cast<QStringList *>(
                linphone_core_cbs_get_user_data(linphone_core_get_current_callbacks(core)));
            received->append(QString::fromUtf8(linphone_chat_message_get_utf8_text(message)));
        });
    linphone_core_add_callbacks(bob.core(), callbacks);
    fixture.engine.SendTextMessage(MessageDescriber(QStringLiteral("bob"), QStringLiteral("hello"), 7));
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, 10000);
    // Compared with contains rather than equality, so any extra text around the message body is
    // tolerated.
    QVERIFY(texts.at(0).contains(QStringLiteral("hello")));
    // Removed and released before `texts` goes out of scope, so no later message can write to it.
    linphone_core_remove_callbacks(bob.core(), callbacks);
    linphone_core_cbs_unref(callbacks);
    fixture.engine.DeactivateAccount();
}

// The program keeps its own call history. The library's list of past calls
// (in memory, and in a database file read back at each start) grew by one
// with every call for as long as the program ran.
void TestPhoneThread::pastCallsDoNotPileUpInTheLibrary()
{
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, true});
    QVERIFY(m_rig.registerCore(bob, QStringLiteral("bob")));
    EngineThreadFixture fixture;
    QVERIFY(activate(fixture, QStringLiteral("vera")));
    LinphoneCore *core = fixture.engine.d_func()->GetCore();
    QSignalSpy established(&fixture.engine, &PhoneThread::callEstablished);
    constexpr int calls = 4;
    for (int i = 0; i < calls; ++i) {
        fixture.engine.CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(established.count(), i + 1, 10000);
        fixture.engine.TerminateCall(established.last().at(0).value<CallDescription>().id());
        // Both the engine's core and bob must have finished the call before the next call starts.
        QTRY_VERIFY_WITH_TIMEOUT(
            !linphone_core_get_calls_nb(core) && bob.lastCallState() == LinphoneCallStateReleased, 10000);
    }
    // At most the last call's record, which the library may write after reporting the call.
    QTRY_VERIFY_WITH_TIMEOUT(bctbx_list_size(linphone_core_get_call_logs(core)) <= 1, 5000);
    fixture.engine.DeactivateAccount();
}

void TestPhoneThread::iterationPeriodFollowsEngineState_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("sinceActivityMs");
    QTest::addColumn<int>("periodMs");

    // Stage boundaries are taken from the pacer's own constants, so the rows follow any change to
    // them.
    const int idle = int(IterationPacer::idlePeriod.count());
    const int busy = int(IterationPacer::busyPeriod.count());
    const int window = int(IterationPacer::activityWindow.count());
    // With no account and a full window of quiet, the engine iterates at the idle period.
    QTest::newRow("no account, quiet") << int(NoAccount) << window << idle;
    QTest::newRow("registering") << int(Registering) << 0 << busy;
    // Even five windows of silence keep the period busy while a registration is still under way.
    QTest::newRow("registering, registrar silent past the window")
        << int(RegisteringAtSilentRegistrar) << 5 * window << busy;
    // Half a window after activity is still busy, while exactly one window counts as quiet and
    // gives idle.
    QTest::newRow("registered, just answered") << int(Registered) << window / 2 << busy;
    QTest::newRow("registered, quiet") << int(Registered) << window << idle;
    // During a call, in any state, the period stays busy regardless of quiet time.
    QTest::newRow("calling, quiet") << int(Calling) << 5 * window << busy;
    QTest::newRow("ringing, quiet") << int(Ringing) << 5 * window << busy;
    QTest::newRow("in call, quiet") << int(InCall) << 5 * window << busy;
    QTest::newRow("after the call, just ended") << int(AfterCall) << window / 2 << busy;
    QTest::newRow("after the call, quiet") << int(AfterCall) << window << idle;
}

// The engine is driven to a stage with the pacer's clock standing still, then
// the clock is moved on by the time since the core last reported anything;
// the period is read at once, without waiting for any iteration.
void TestPhoneThread::iterationPeriodFollowsEngineState()
{
    QFETCH(int, stage);
    QFETCH(int, sinceActivityMs);
    QFETCH(int, periodMs);

    // Before the engine: its clock reads this until the engine is gone.
    std::chrono::milliseconds now {1000000};
    const auto clock = [&now] {
        return now;
    };
    // Zero: the pacer's period, not a fixed one.
    EngineThreadFixture fixture(0);
    // Set before reach(), so every activity the core reports is stamped with the frozen `now`.
    fixture.engine.d_func()->SetPacerClock(clock);
    // The last option is set only for the stages that need an established call; Calling instead
    // stops at bob's incoming state.
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, stage == InCall || stage == AfterCall});
    QVERIFY(reach(Stage(stage), fixture, bob));

    now += std::chrono::milliseconds(sinceActivityMs);
    fixture.engine.d_func()->SetPacerClock(clock);
    // Read at once, so no iteration can record fresh activity after the clock has moved.
    QCOMPARE(int(fixture.engine.d_func()->IterationPeriod().count()), periodMs);

    // Refused from now on, so the engine's un-registration at its end need not wait.
    m_silentRegistrar.reset();
    // All calls end before the fixture's teardown, so the engine starts closing with no calls
    // left.
    fixture.engine.TerminateAllCalls();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 5000);
}

bool TestPhoneThread::reach(Stage stage, EngineThreadFixture &fixture, SipTestCore &bob)
{
    PhoneThreadPrivate *phone = fixture.engine.d_func();
    switch (stage) {
    case NoAccount:
        return true;
    case Registering:
        fixture.engine.ActivateAccount(identity(QStringLiteral("quinn")), QStringLiteral("secret"));
        // Returns right after activation starts, without waiting, so the registration is still
        // under way.
        return !fixture.engine.IsAccountDeactivated();
    case RegisteringAtSilentRegistrar: {
        // Takes the REGISTER and never answers: the registration stays under way.
        m_silentRegistrar = std::make_unique<QUdpSocket>();
        QUdpSocket *registrar = m_silentRegistrar.get();
        // Port 0 lets the system choose a free port, which is then written into the identity.
        if (!registrar->bind(QHostAddress::LocalHost, 0))
            return false;
        fixture.engine.ActivateAccount(QStringLiteral("sip:rita@127.0.0.1:%1").arg(registrar->localPort()),
                                       QStringLiteral("secret"));
        // The stage is reached once a REGISTER has arrived and the engine reports the registration
        // as in progress.
        return QTest::qWaitFor([registrar] { return registrar->hasPendingDatagrams(); }, 5000)
            && phone->GetRegistrationState() == TLPhonePrivate::RegistrationInProgress;
    }
    case Registered:
        return activate(fixture, QStringLiteral("sam"));
    case Calling:
    case InCall:
    case AfterCall: {
        // tom calls bob through the rig, so both must be registered first.
        if (!m_rig.registerCore(bob, QStringLiteral("bob")) || !activate(fixture, QStringLiteral("tom")))
            return false;
        QSignalSpy established(&fixture.engine, &PhoneThread::callEstablished);
        fixture.engine.CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
        // Stops as soon as bob sees the incoming call, before any answer.
        if (stage == Calling)
            return QTest::qWaitFor(
                [&bob] { return bob.lastCallState() == LinphoneCallStateIncomingReceived; }, 10000);
        if (!QTest::qWaitFor([&established] { return established.count() == 1; }, 10000))
            return false;
        if (stage == InCall)
            return true;
        // For AfterCall, the established call is ended straight away.
        fixture.engine.TerminateCall(established.at(0).at(0).value<CallDescription>().id());
        // Gone from the core's own list too, not only from the engine's.
        return QTest::qWaitFor(
            [&] {
                return linphone_core_get_calls_nb(phone->GetCore()) == 0
                    && bob.lastCallState() == LinphoneCallStateReleased;
            },
            10000);
    }
    case Ringing: {
        if (!activate(fixture, QStringLiteral("una")))
            return false;
        QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
        // bob calls una directly; the stage is reached when the engine reports the incoming call,
        // which is left unanswered.
        return bob.invite(identity(QStringLiteral("una")))
            && QTest::qWaitFor([&trying] { return trying.count() == 1; }, 10000);
    }
    }
    // Every case returns, so this is reached only for a value outside Stage.
    return false;
}

// The GUI-less main creates only a core application, which is all these tests need.
QTEST_GUILESS_MAIN(TestPhoneThread)
#include "tst_phonethread.moc"
