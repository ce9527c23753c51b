// The facade's engine wiring and calls against real peers: a kamailio
// registrar with digest authentication, sipp servers and a peer SIP core,
// with the call history in the real database file.
#include "../database/databasetestsupport.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "callevent.h"
#include "calleventsdbsaver.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "facadetestsetup.h"
#include "fakeaccountcontroller.h"
#include "fakenetworkpath.h"
#include "interactor.h"
#include "networkaccessibility.h"
#include "peerprocess.h"
#include "phoneconfigurator.h"
#include "phonedefaultparams.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "pulseserver.h"
#include "registeredrig.h"
#include "remotesettings.h"
#include "settings.h"
#include "sipprig.h"
#include "siptestcore.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Model::Accounts::AccountPtr_t;

namespace {
// One bound for every wait on the engine, the registrar and the sipp processes.
constexpr int kTimeoutMs = 10000;
// The password of every user at the registrar and of every line registered here.
const QString password = QStringLiteral("secret");

bool activated(PhoneThread &engine)
{
    return engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED;
}

// The facade as the start-up leaves it: an account current, the engine up
// and wired, and every failure tone it asks for written down.
struct StartedFacade
{
    // The order matters: the account is current before the engine starts, and the spy exists
    // before initializePhone. Because the count is read as soon as the call returns,
    // phoneInitialized has to be emitted during the call; ready needs exactly one such emission
    // and an initialized engine.
    explicit StartedFacade(const QString &billing)
    {
        account = AccountPtr_t::create();
        account->setLogin(QStringLiteral("engine-") + billing);
        account->setBilling(billing);
        facade.addAccount(account, false);
        facade.accountsModel().setCurrent(account);
        // Sets the engine's iteration interval to 20 through its private part.
        facade.phone().d_func()->SetIterationInterval(20);
        // The lambda captures this, so a StartedFacade must stay where it was built for as long as
        // the facade can ask for a tone.
        facade.setFailureTonePlayer([this](SoundPlayer::TYPE tone) { tones.append(tone); });
        QSignalSpy initialized(&facade, &Interactor::Interactor::phoneInitialized);
        facade.initializePhoneCallEvents();
        facade.initializePhone();
        ready = initialized.count() == 1 && facade.phone().IsInitialized();
    }

    PhoneThread &engine() { return facade.phone(); }
    AccountController &controller() { return facade.accountController(); }

    // The controller is a fake, so the tests drive the facade by emitting its signals themselves.
    FacadeWithFakeController facade;
    AccountPtr_t account;
    QList<SoundPlayer::TYPE> tones;
    bool ready = false;
};
} // namespace

class tst_FacadeEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void storedSettingsReachTheEngine();
    void credentialsRegisterTheLine();
    void refusedCredentialsAreTakenToTheController();
    void billingOtherThanZelSwitchesIceOff();
    void callEndsRecordedWithTones_data();
    void callEndsRecordedWithTones();
    void dtmfReachesThePeerAndSettingsWaitForTheCall();
    void incomingCallAnsweredHeldAndRecorded();

private:
    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    // Feeds credentials as the controller would and waits, bounded, for the engine to report the
    // line activated.
    bool registerLine(StartedFacade &started, const QString &user);
    // The call events of an account in the database file: kind and duration.
    QList<QPair<int, int>> storedCalls(int accountId) const;

    // The engine's devices come from a sound server of the test's own: with
    // what the machine offers, a loaded machine could list playback and no
    // capture, and the program then refuses calls for want of a microphone.
    PulseServer m_pulse;
    RegisteredRig m_rig;
    // Created in initTestCase and installed there by prepareFacadeTest; cleanupTestCase resets the
    // network factory.
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
};

// The sound server starts before any facade, so the engine lists its devices. Settings load
// asynchronously, and the test waits for them before any test reads or writes them.
void tst_FacadeEngine::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY2(m_pulse.start(), qPrintable(m_pulse.errorText()));
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    prepareFacadeTest(*m_network);
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
    QVERIFY(m_rig.start());
}

// Restores the default network factory, so the fake path does not outlive the tests.
void tst_FacadeEngine::cleanupTestCase()
{
    m_rig = {};
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_FacadeEngine::registerLine(StartedFacade &started, const QString &user)
{
    emit started.controller().sipCredentials(identity(user), password);
    return QTest::qWaitFor([&started] { return activated(started.engine()); }, kTimeoutMs);
}

QList<QPair<int, int>> tst_FacadeEngine::storedCalls(int accountId) const
{
    // The connection is used through scalar queries only. The count comes first, and then each row
    // is fetched with two queries at its own offset, ordered by event_id so calls come back in the
    // order they were stored.
    InspectionConnection inspection(DatabasePath::get());
    const QString joined = QStringLiteral(
        "from events_history e join calls_history c on c.event_id = e.event_id where e.account_id = ?");
    const int count = inspection.scalar(QStringLiteral("select count(*) ") + joined, {accountId}).toInt();
    QList<QPair<int, int>> calls;
    for (int row = 0; row < count; ++row) {
        // For row 1 this gives " order by e.event_id limit 1 offset 1", which picks the second
        // stored call.
        const QString nth = QStringLiteral(" order by e.event_id limit 1 offset %1").arg(row);
        calls.append(
            {inspection.scalar(QStringLiteral("select c.event_kind ") + joined + nth, {accountId}).toInt(),
             inspection.scalar(QStringLiteral("select c.duration ") + joined + nth, {accountId}).toInt()});
    }
    return calls;
}

void tst_FacadeEngine::storedSettingsReachTheEngine()
{
    Settings &settings = Settings::instance();
    settings.setVoipIceEnabled(true);
    settings.setVoipStunEnabled(true);
    settings.setVoipStunServer(QStringLiteral("stun.example.org:3478"));
    settings.setCallSound(false);
    // Both devices are cleared, so the start-up has to choose them itself.
    settings.set(QLatin1String(Settings::captureDeviceKey), QVariant());
    settings.set(QLatin1String(Settings::playDeviceKey), QVariant());

    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    PhoneConfigurator *configurator = started.engine().GetConfigurator();
    QVERIFY(configurator->GetIceEnabled());
    QCOMPARE(configurator->GetStunServer(), QStringLiteral("stun.example.org:3478"));
    // Never chosen: the system default, listed first, is chosen and kept.
    QCOMPARE(settings.captureDevice(), configurator->GetAudioCaptureDevices().constFirst());
    QCOMPARE(settings.playDevice(), configurator->GetAudioPlayDevices().constFirst());
    // The ring tone follows its switch while the program runs.
    QVERIFY(configurator->GetRingFile().isEmpty());
    settings.setCallSound(true);
    QCOMPARE(configurator->GetRingFile(), PhoneDefaultParams::RingFile());

    // A second start-up call leaves the running engine as it is.
    configurator->SetStunServer(QStringLiteral("changed.example.org"));
    // The second call still emits phoneInitialized once, yet the STUN server set straight on the
    // configurator survives, so the stored settings are not applied again.
    QSignalSpy initialized(&started.facade, &Interactor::Interactor::phoneInitialized);
    started.facade.initializePhone();
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(configurator->GetStunServer(), QStringLiteral("changed.example.org"));

    // Settings is shared by every test, so ICE and STUN are switched off again and the server is
    // cleared for those that follow.
    settings.setVoipIceEnabled(false);
    settings.setVoipStunEnabled(false);
    settings.set(QLatin1String(Settings::voipStunServerKey), QVariant());
}

void tst_FacadeEngine::credentialsRegisterTheLine()
{
    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    PhoneThread &engine = started.engine();
    // A second start-up call changes none of what follows.
    started.facade.initializePhone();

    QVERIFY(registerLine(started, QStringLiteral("alice")));
    QVERIFY(engine.CheckValidActivatedAccount(identity(QStringLiteral("alice")), password));

    // Spies made after the line is up, so they count only what the repeated and the new
    // credentials cause.
    QSignalSpy inProgress(&engine, &PhoneThread::activationInProgress);
    QSignalSpy deactivated(&engine, &PhoneThread::deactivated);
    emit started.controller().sipCredentials(identity(QStringLiteral("alice")), password);
    // A fixed wait: proves that the same credentials again change nothing.
    QTest::qWait(300);
    QVERIFY(inProgress.isEmpty());
    QVERIFY(deactivated.isEmpty());
    QVERIFY(activated(engine));

    // Other credentials replace the line, once.
    emit started.controller().sipCredentials(identity(QStringLiteral("amy")), password);
    // The old line is dropped exactly once before the new user's line is activated.
    QTRY_COMPARE_WITH_TIMEOUT(deactivated.count(), 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(activated(engine), kTimeoutMs);
    QVERIFY(engine.CheckValidActivatedAccount(identity(QStringLiteral("amy")), password));
    // A fixed wait: proves that the line is replaced once only.
    QTest::qWait(300);
    QCOMPARE(deactivated.count(), 1);

    // A push-token failure keeps the line; any other account error drops it.
    emit started.controller().error(AccountController::PushTokenError, 0);
    // A fixed wait: proves that a push-token failure keeps the line.
    QTest::qWait(300);
    QVERIFY(activated(engine));
    emit started.controller().error(AccountController::NoConnectionError, 0);
    // NoConnectionError, unlike PushTokenError, takes the line down.
    QTRY_VERIFY_WITH_TIMEOUT(engine.IsAccountDeactivated(), kTimeoutMs);
}

// Only a refusal of the credentials asks the controller for them again;
// the reports arrive in order, so the second refusal shows the failure
// between them was passed over.
void tst_FacadeEngine::refusedCredentialsAreTakenToTheController()
{
    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    PhoneThread &engine = started.engine();
    const QString user = QStringLiteral("alice");
    const QString domain = QStringLiteral("127.0.0.1");
    // Emitted on the engine directly, as if it had reported the error itself; the fake controller
    // counts each request for credentials.
    emit engine.activationError(user, domain, ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR);
    QTRY_COMPARE_WITH_TIMEOUT(started.facade.controller().sipCredentialsRefusals, 1, kTimeoutMs);
    emit engine.activationError(user, domain, ActivationErrors::ACTIVATION_NO_RESPONSE_ERROR);
    emit engine.activationError(user, domain, ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR);
    QTRY_COMPARE_WITH_TIMEOUT(started.facade.controller().sipCredentialsRefusals, 2, kTimeoutMs);
    // The same holds for a server error: only the following refusal moves the count, to 3.
    emit engine.activationError(user, domain, ActivationErrors::ACTIVATION_SERVER_INTERNAL_ERROR);
    emit engine.activationError(user, domain, ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR);
    QTRY_COMPARE_WITH_TIMEOUT(started.facade.controller().sipCredentialsRefusals, 3, kTimeoutMs);
}

// The comparison is case-sensitive: "zel" keeps ICE, while "ZEL" counts as other billing and turns
// ICE and STUN off, both in the configurator and in the stored settings.
void tst_FacadeEngine::billingOtherThanZelSwitchesIceOff()
{
    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    Settings &settings = Settings::instance();
    PhoneConfigurator *configurator = started.engine().GetConfigurator();
    settings.setVoipIceEnabled(true);
    settings.setVoipStunEnabled(true);
    configurator->SetIceEnabled(true);

    // Handled synchronously, so the checks follow without a wait.
    emit started.controller().accountBillingChanged(QStringLiteral("zel"));
    QVERIFY(configurator->GetIceEnabled());
    QCOMPARE(settings.voipIceEnabled(), std::optional<bool>(true));

    emit started.controller().accountBillingChanged(QStringLiteral("ZEL"));
    QVERIFY(!configurator->GetIceEnabled());
    QVERIFY(!configurator->GetStunEnabled());
    QCOMPARE(settings.voipIceEnabled(), std::optional<bool>(false));
    QCOMPARE(settings.voipStunEnabled(), std::optional<bool>(false));
}

// Each row gives the reply the scripted server sends, the account's billing, the tones the facade
// must ask for in order, and whether the call is stored.
void tst_FacadeEngine::callEndsRecordedWithTones_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QList<SoundPlayer::TYPE>>("tones");
    QTest::addColumn<bool>("recorded");

    const QList<SoundPlayer::TYPE> busy {SoundPlayer::PHONE_BUSY};
    QTest::newRow("486 busy") << QStringLiteral("486") << QStringLiteral("Busy Here") << QStringLiteral("zel")
                              << busy << true;
    QTest::newRow("480 not available")
        << QStringLiteral("480") << QStringLiteral("Temporarily Unavailable") << QStringLiteral("zel")
        << QList<SoundPlayer::TYPE> {SoundPlayer::PHONE_NOT_AVAILABLE} << true;
    // For "ITL" billing the busy tone is still played, but no call event is stored.
    QTest::newRow("486 for an itl account")
        << QStringLiteral("486") << QStringLiteral("Busy Here") << QStringLiteral("ITL") << busy << false;
    // A call that is answered and then ended by BYE asks for no tone; the reason stays empty
    // because the answering script does not use it.
    QTest::newRow("200 then BYE") << QStringLiteral("200") << QString() << QStringLiteral("zel")
                                  << QList<SoundPlayer::TYPE>() << true;
}

void tst_FacadeEngine::callEndsRecordedWithTones()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(QString, billing);
    QFETCH(QList<SoundPlayer::TYPE>, tones);
    QFETCH(bool, recorded);
    // Only "200" selects the answering script; every other code is sent as a rejection.
    const bool answered = code == QLatin1String("200");

    StartedFacade started(billing);
    QVERIFY(started.ready);
    QVERIFY(registerLine(started, QStringLiteral("caller")));
    QTRY_VERIFY_WITH_TIMEOUT(started.account->id() != -1, kTimeoutMs);
    const int accountId = started.account->id();

    // The scripted server answers for a user of this row alone (the
    // registrar keeps the bindings of earlier rows); another sipp registers it.
    static int row = 0;
    const QString service = QStringLiteral("service%1").arg(++row);
    int serverPort = 0;
    // The answering script talks for 1500 ms and then sends BYE, long enough for a stored duration
    // of at least one second; the rejecting script sends the row's code and reason.
    std::unique_ptr<PeerProcess> server = answered
        ? SipRig::startListeningSippOnFreePort(QStringLiteral("uas_answer_bye.xml"), serverPort,
                                               {{QStringLiteral("talkMs"), QStringLiteral("1500")}})
        : SipRig::startListeningSippOnFreePort(
            QStringLiteral("uas_reject.xml"), serverPort,
            {{QStringLiteral("code"), code}, {QStringLiteral("reason"), reason}});
    QVERIFY(server);
    // Registers the row's user at the registrar, with the scripted server's port as its contact,
    // so that calls to that user reach the server; the sipp process has to exit with code 0.
    std::unique_ptr<PeerProcess> registration = SipRig::startSipp(
        QStringLiteral("uac_register.xml"), PeerProcess::freeUdpPort(),
        QStringLiteral("127.0.0.1:%1").arg(m_rig.port()),
        {{QStringLiteral("user"), service}, {QStringLiteral("contactPort"), QString::number(serverPort)}});
    QVERIFY(registration);
    QTRY_VERIFY_WITH_TIMEOUT(!registration->isRunning(), kTimeoutMs);
    QVERIFY2(registration->process().exitCode() == 0, registration->output().constData());

    PhoneThread &engine = started.engine();
    QSignalSpy errors(&engine, &PhoneThread::callError);
    QSignalSpy terminated(&engine, &PhoneThread::callTerminated);
    QSignalSpy added(&started.facade.callEventsDBSaver(), &CallEventsDBSaver::eventAdded);
    QSignalSpy interactorErrors(&started.facade, &Interactor::Interactor::errorOccured);
    started.facade.callToNumber(service, {QStringLiteral("key_enter")});

    // An answered call ends with callTerminated and no callError; a rejected one ends with exactly
    // one callError.
    if (answered) {
        QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, kTimeoutMs);
        QVERIFY(errors.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kTimeoutMs);
    }
    QVERIFY(interactorErrors.isEmpty());
    QCOMPARE(started.tones, tones);

    // Stored calls are always Dialed; the duration is at least one second when answered and zero
    // when rejected.
    if (recorded) {
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kTimeoutMs);
        const QList<QPair<int, int>> calls = storedCalls(accountId);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().first, int(CallEvent::Dialed));
        if (answered)
            QVERIFY2(calls.first().second >= 1, qPrintable(QString::number(calls.first().second)));
        else
            QCOMPARE(calls.first().second, 0);
    } else {
        // A fixed wait: proves that a call never made is not recorded.
        QTest::qWait(300);
        QVERIFY(added.isEmpty());
        QVERIFY(storedCalls(accountId).isEmpty());
    }
    // The server's script has to run to its end and exit cleanly, which shows the exchange went as
    // scripted.
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), kTimeoutMs);
    QVERIFY2(server->process().exitCode() == 0, server->output().constData());
}

void tst_FacadeEngine::dtmfReachesThePeerAndSettingsWaitForTheCall()
{
    // The peer registers at the rig as bob, so a call to "bob" from the line is routed to it.
    SipTestCore bob({QStringLiteral("bob"), 440, 1000, true});
    QVERIFY(m_rig.registerCore(bob, QStringLiteral("bob")));

    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    QVERIFY(registerLine(started, QStringLiteral("carl")));
    PhoneThread &engine = started.engine();
    QSignalSpy established(&engine, &PhoneThread::callEstablished);
    QSignalSpy terminated(&engine, &PhoneThread::callTerminated);
    started.facade.callToNumber(QStringLiteral("bob"), {});
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), kTimeoutMs);

    // The digits arrive in the order sent and are read back as one string.
    started.facade.sendDtmf(QStringLiteral("12#"));
    QTRY_COMPARE_WITH_TIMEOUT(bob.receivedDtmf(), QStringLiteral("12#"), kTimeoutMs);

    // Pushed settings wait until no call runs, and then apply.
    Settings &settings = Settings::instance();
    settings.setRemoteSettingsTag(QStringLiteral("before-call"));
    Model::RemoteSettings pushed;
    pushed.insert(QStringLiteral("tag"), QStringLiteral("after-call"));
    emit started.controller().newRemoteSettingsReceived(pushed);
    // The pushed tag is held back while the call runs.
    QCOMPARE(settings.remoteSettingsTag(), QStringLiteral("before-call"));

    started.facade.terminateCall(established.first().first().value<CallDescription>().id(), false);
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, kTimeoutMs);
    // The engine holds no call once every status is gone; the settings pushed again after that
    // apply at once.
    QTRY_VERIFY_WITH_TIMEOUT(engine.GetCallStatuses().isEmpty(), kTimeoutMs);
    emit started.controller().newRemoteSettingsReceived(pushed);
    QCOMPARE(settings.remoteSettingsTag(), QStringLiteral("after-call"));
}

void tst_FacadeEngine::incomingCallAnsweredHeldAndRecorded()
{
    StartedFacade started(QStringLiteral("zel"));
    QVERIFY(started.ready);
    QVERIFY(registerLine(started, QStringLiteral("dora")));
    QTRY_VERIFY_WITH_TIMEOUT(started.account->id() != -1, kTimeoutMs);
    PhoneThread &engine = started.engine();
    QSignalSpy trying(&engine, &PhoneThread::callTryCalling);
    QSignalSpy established(&engine, &PhoneThread::callEstablished);
    QSignalSpy added(&started.facade.callEventsDBSaver(), &CallEventsDBSaver::eventAdded);

    // This peer does not register; it reaches dora through the registrar by her full identity.
    SipTestCore bob({QStringLiteral("bob")});
    QVERIFY(bob.invite(identity(QStringLiteral("dora"))));
    QTRY_COMPARE_WITH_TIMEOUT(trying.count(), 1, kTimeoutMs);
    // The first argument of the first callTryCalling emission describes the incoming call.
    const CallDescription call = trying.first().first().value<CallDescription>();
    QVERIFY(call.incoming());
    started.facade.acceptIncomingCall(call.id(), false);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), kTimeoutMs);

    QSignalSpy paused(&engine, &PhoneThread::callPaused);
    // true puts the call on hold and false resumes it; the peer sees each change as a change of
    // its call state.
    started.facade.holdResumeCall(call.id(), true);
    QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStatePausedByRemote), kTimeoutMs);
    started.facade.holdResumeCall(call.id(), false);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), kTimeoutMs);
    // A fixed wait: the call runs past a second, which the record must count.
    QTest::qWait(1100);

    // Ended by the peer, the call is stored as Received with at least one second, and no failure
    // tone is asked for.
    bob.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kTimeoutMs);
    const QList<QPair<int, int>> calls = storedCalls(started.account->id());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().first, int(CallEvent::Received));
    QVERIFY(calls.first().second >= 1);
    QVERIFY(started.tones.isEmpty());
}

QTEST_GUILESS_MAIN(tst_FacadeEngine)
#include "tst_facadeengine.moc"
