#include "enginethreadfixture.h"
#include "manualtimer.h"
#include "messagecapture.h"
#include "peerprocess.h"
#include "registertypes.h"
#include "scriptedregistrar.h"

#include <QUdpSocket>
#include <QtTest>

#include <algorithm>

using State = PhoneActivationObserver::ActivationState;

using namespace std::chrono_literals;

// The user-visible activation state: the engine's signals mapped to it, the
// 15 s limit on a registration in progress, and a registrar that never answers.
// The limit is ended by the test through the observer's timer seam; nothing
// here waits for it in real time.
class TestPhoneActivationObserver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Zadedodev::RegisterTypes(); }

    void signalsMapToStates_data();
    void signalsMapToStates();
    void sameStateTwiceIsReportedOnce();
    void syncStateKeepsStateWhenEngineHasNoAccount();
    void productLimitIsFifteenSecondsOfAPreciseTimer();
    void silentRegistrarTimesOut();
    void waitsOnASilentRegistrarEndAtTheirLimit();
    void deactivationWaitRunsNoQueuedWork();
};

void TestPhoneActivationObserver::signalsMapToStates_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("error");
    QTest::addColumn<State>("state");
    QTest::newRow("activated") << u"activated"_qs << 0 << State::ActivatedState;
    QTest::newRow("refresh") << u"activationRefresh"_qs << 0 << State::ActivatedState;
    QTest::newRow("in progress") << u"activationInProgress"_qs << 0 << State::ActivatingState;
    QTest::newRow("none") << u"activationNone"_qs << 0 << State::ActivatedNoNetworkState;
    QTest::newRow("bad credentials") << u"activationError"_qs
                                     << int(ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR)
                                     << State::ActivationErrorState;
    QTest::newRow("no response") << u"activationError"_qs
                                 << int(ActivationErrors::ACTIVATION_NO_RESPONSE_ERROR)
                                 << State::ActivationErrorState;
    QTest::newRow("location access") << u"activationError"_qs
                                     << int(ActivationErrors::ACTIVATION_GEOLOCATION_ACCESS_ERROR)
                                     << State::ActivationNoLocationAccessState;
    QTest::newRow("location background")
        << u"activationError"_qs << int(ActivationErrors::ACTIVATION_GEOLOCATION_BACKGROUND_ACCESS_ERROR)
        << State::ActivationNoLocationBackgroundAccessState;
    QTest::newRow("no provider") << u"activationError"_qs
                                 << int(ActivationErrors::ACTIVATION_GEOLOCAION_NO_PROVIDER_ERROR)
                                 << State::ActivationNoLocationProviderState;
    QTest::newRow("accuracy") << u"activationError"_qs
                              << int(ActivationErrors::ACTIVATION_GEOLOCAION_NO_FULL_ACCURACY_ERROR)
                              << State::ActivationNoLocationFullAccuracyState;
    QTest::newRow("fake provider") << u"activationError"_qs
                                   << int(ActivationErrors::ACTIVATION_GEOLOCAION_FAKE_PROVIDER_ERROR)
                                   << State::ActivationFakeLocationDetectedState;
}

void TestPhoneActivationObserver::signalsMapToStates()
{
    QFETCH(QString, signal);
    QFETCH(int, error);
    QFETCH(State, state);
    PhoneThread engine;
    PhoneActivationObserver observer(&engine);
    QSignalSpy changes(&observer, &PhoneActivationObserver::activationStateChanged);
    const QString user = u"alice"_qs;
    const QString domain = u"example.org"_qs;
    if (signal == u"activated")
        emit engine.activated(user, domain);
    else if (signal == u"activationRefresh")
        emit engine.activationRefresh(user, domain);
    else if (signal == u"activationInProgress")
        emit engine.activationInProgress(user, domain);
    else if (signal == u"activationNone")
        emit engine.activationNone(user, domain);
    else
        emit engine.activationError(user, domain, ActivationErrors::TYPE(error));
    QCOMPARE(observer.activationState(), state);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).value<State>(), state);

    // Every state is left for "no account" when the engine reports it.
    emit engine.deactivated(user, domain);
    QCOMPARE(observer.activationState(), State::NoActivationState);
}

void TestPhoneActivationObserver::sameStateTwiceIsReportedOnce()
{
    PhoneThread engine;
    PhoneActivationObserver observer(&engine);
    QSignalSpy changes(&observer, &PhoneActivationObserver::activationStateChanged);
    emit engine.activated(u"a"_qs, u"b"_qs);
    emit engine.activationRefresh(u"a"_qs, u"b"_qs);
    QCOMPARE(changes.count(), 1);
    // An answered registration leaves no pending timeout behind.
    emit engine.activationInProgress(u"a"_qs, u"b"_qs);
    emit engine.activated(u"a"_qs, u"b"_qs);
    QTRY_COMPARE(observer.findChildren<QTimer *>().size(), 0);
}

void TestPhoneActivationObserver::syncStateKeepsStateWhenEngineHasNoAccount()
{
    PhoneThread engine;
    PhoneActivationObserver observer(&engine);
    emit engine.activated(u"a"_qs, u"b"_qs);
    QSignalSpy changes(&observer, &PhoneActivationObserver::activationStateChanged);
    QCOMPARE(engine.GetActivationStatus().state(), ActivationStatus::STATE_DEACTIVATED);
    observer.syncState();
    QCOMPARE(observer.activationState(), State::ActivatedState);
    QCOMPARE(changes.count(), 0);
}

// The product's own timer: the one case that keeps the real clock, and it
// does not wait for it.
void TestPhoneActivationObserver::productLimitIsFifteenSecondsOfAPreciseTimer()
{
    PhoneThread engine;
    PhoneActivationObserver observer(&engine);
    emit engine.activationInProgress(u"a"_qs, u"b"_qs);
    const QList<QTimer *> timers = observer.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 15000);
    QVERIFY(timers.first()->isSingleShot());
    QVERIFY(timers.first()->isActive());
    // A coarse timer may fire up to 5 % early: the user is promised the full limit.
    QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);
}

void TestPhoneActivationObserver::silentRegistrarTimesOut()
{
    // A registrar that receives and never answers.
    QUdpSocket silent;
    QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
    const QString identity = u"sip:judy@127.0.0.1:%1"_qs.arg(silent.localPort());

    ManualTimer limit;
    EngineThreadFixture fixture;
    fixture.observer->setTimer(limit.timer());
    fixture.engine.ActivateAccount(identity, u"secret"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.observer->activationState(), State::ActivatingState, 5000);
    QCOMPARE(limit.pauses(), QList<std::chrono::milliseconds>({15s}));
    // A second "in progress" report does not restart the limit.
    emit fixture.engine.activationInProgress(u"judy"_qs, u"127.0.0.1"_qs);
    QCOMPARE(limit.pauses().size(), 1);
    QCOMPARE(limit.waiting(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingDatagrams(), 5000);
    // The registrar stays silent until the limit has passed.
    QCOMPARE(fixture.observer->activationState(), State::ActivatingState);
    QVERIFY(limit.runNext());
    QCOMPARE(fixture.observer->activationState(), State::ActivationErrorState);
    QCOMPARE(fixture.states, QList<State>({State::ActivatingState, State::ActivationErrorState}));
    QCOMPARE(limit.waiting(), 0);
}

// A registrar that answered and then fell silent: switching the registration
// off and ending the engine each ask it to forget the line, wait for its
// answer only within the engine's limit, and go on without it.
void TestPhoneActivationObserver::waitsOnASilentRegistrarEndAtTheirLimit()
{
    const auto logged = [](const QString &text) {
        const QStringList lines = MessageCapture::lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const QString &line) { return line.contains(text); });
    };
    const QString noAnswer = u"no answer from the registrar in time"_qs;
    const QString notConfirmed = u"the registrar did not confirm in time"_qs;
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    MessageCapture log;
    {
        EngineThreadFixture fixture;
        TLPhonePrivate *phone = fixture.engine.d_func();
        // The product's limit; a short one here, so that nothing waits it out.
        QCOMPARE(phone->RegistrationWaitLimit(), 6000ms);
        phone->SetRegistrationWaitLimit(50ms);
        fixture.engine.ActivateAccount(registrar.identityOf(u"judy"_qs), u"secret"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.observer->activationState(), State::ActivatedState, 10000);

        registrar.stopAnsweringRegistrations();
        fixture.engine.EnableRegister(false, true);
        QVERIFY2(logged(noAnswer), qPrintable(MessageCapture::lines().join(u'\n')));
        QTRY_VERIFY_WITH_TIMEOUT(registrar.unansweredRegistrations() > 0, 5000);

        // Registered again, for the engine's end. This thread runs the
        // registrar too: it answers between the engine's calls, never during
        // their waits.
        registrar.answerRegistrationsAgain();
        fixture.engine.EnableRegister(true, false);
        QTRY_COMPARE_WITH_TIMEOUT(phone->GetRegistrationState(), TLPhonePrivate::RegistrationRegistered,
                                  10000);
        registrar.stopAnsweringRegistrations();
        const int unansweredBeforeTheEnd = registrar.unansweredRegistrations();
        MessageCapture::clear();
        fixture.engine.Deinit();
        QVERIFY(!fixture.engine.IsInitialized());
        QVERIFY2(logged(notConfirmed), qPrintable(MessageCapture::lines().join(u'\n')));
        QTRY_VERIFY_WITH_TIMEOUT(registrar.unansweredRegistrations() > unansweredBeforeTheEnd, 5000);
    }
}

void TestPhoneActivationObserver::deactivationWaitRunsNoQueuedWork()
{
    QUdpSocket silent;
    QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
    EngineThreadFixture fixture;
    fixture.engine.ActivateAccount(u"sip:nick@127.0.0.1:%1"_qs.arg(silent.localPort()), u"secret"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.observer->activationState(), State::ActivatingState, 5000);

    // Work queued on the engine's thread (the next account, the end of the
    // engine) waits until the deactivation has finished with its account.
    bool ranInside = false;
    bool deactivating = true;
    QMetaObject::invokeMethod(
        &fixture.engine,
        [&] {
            ranInside = deactivating;
            fixture.engine.Deinit();
        },
        Qt::QueuedConnection);
    // Returns with the registrar still silent: its wait has a limit of its own.
    fixture.engine.DeactivateAccount();
    deactivating = false;
    QVERIFY(fixture.engine.IsAccountDeactivated());
    QCOMPARE(fixture.observer->activationState(), State::NoActivationState);
    QTRY_VERIFY(!fixture.engine.IsInitialized());
    QVERIFY(!ranInside);
}

QTEST_GUILESS_MAIN(TestPhoneActivationObserver)
#include "tst_phoneactivationobserver.moc"
