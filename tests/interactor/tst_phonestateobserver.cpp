/*
 * Tests PhoneStateObserver, the GUI-thread copy of the phone engine's activation state, against
 * the real interactor owner, its queue and its worker thread. Each case raises engine signals on
 * the worker thread through onService, then waits with the QTRY macros for the state to reach a
 * PhoneStateObserver or an IA_PhoneActivationObserver callback. The engine is made once and keeps
 * its last state between calls, so each step starts from what the earlier ones emitted.
 * cleanupTestCase stops the worker thread, and the engine goes with it.
 */
#include "interactorowner.h"
#include "onservice.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"
#include "phonestateobserver.h"
#include "phonethread.h"
#include "registertypes.h"
#include "workerthreadcontroller.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <functional>

using State = PhoneActivationObserver::ActivationState;
using Interactor::Action::IA_PhoneActivationObserver;
using Interactor::Action::InteractorBase;

namespace {

Interactor::Owner *owner()
{
    return Interactor::Owner::instance();
}

// Drives the engine's activation signals the way its registration does.
bool engineReports(std::function<void(PhoneThread &)> report)
{
    // Every caller wraps the result in QVERIFY, so a report that does not run fails the case.
    return ActionQueueTesting::onService<PhoneThread>(std::move(report), 5000);
}

} // namespace

// The GUI thread's copy of the activation state, fed by the subscription
// action through the real queue and worker thread.
class tst_PhoneStateObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void engineIsMadeOnceOnTheWorkerThread();
    void currentStateFirstThenChanges();
    void subscriptionEndsWithItsContext();
    void deadContextGetsNothing();
    void callsEnabled_data();
    void callsEnabled();
    void applicationOwnsTheOneInstance();
};

void tst_PhoneStateObserver::initTestCase()
{
    // Runs before any case, so the types that the queued calls carry are registered before they
    // are first used.
    Zadedodev::RegisterTypes();
}

void tst_PhoneStateObserver::cleanupTestCase()
{
    // The facade, with the engine, goes with the worker thread.
    QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_PhoneStateObserver::engineIsMadeOnceOnTheWorkerThread()
{
    QThread *worker = owner()->controller()->workerThread();
    PhoneThread *first = nullptr;
    PhoneThread *second = nullptr;
    QThread *engineThread = nullptr;
    QThread *ranOn = nullptr;
    // The first call records the engine, the thread it belongs to and the thread the callable runs
    // on. The second call must see the same object, which shows the engine is made only once.
    QVERIFY(engineReports([&](PhoneThread &engine) {
        first = &engine;
        engineThread = engine.thread();
        ranOn = QThread::currentThread();
    }));
    QVERIFY(engineReports([&](PhoneThread &engine) { second = &engine; }));
    QCOMPARE(second, first);
    QCOMPARE(engineThread, worker);
    QCOMPARE(ranOn, worker);

    QThread *observerThread = nullptr;
    // The observer service must also live on the worker thread, beside the engine.
    QVERIFY(ActionQueueTesting::onService<PhoneActivationObserver>(
        [&](PhoneActivationObserver &observer) { observerThread = observer.thread(); }, 5000));
    QCOMPARE(observerThread, worker);
}

void tst_PhoneStateObserver::currentStateFirstThenChanges()
{
    QVERIFY(
        engineReports([](PhoneThread &engine) { emit engine.activationInProgress(QString(), QString()); }));

    // The engine is already in ActivatingState here. The new observer starts at NoActivationState,
    // and the current state arrives later as its first change.
    PhoneStateObserver observer;
    QSignalSpy changed(&observer, &PhoneStateObserver::activationStateChanged);
    QCOMPARE(observer.activationState(), State::NoActivationState);
    // Background calls are already enabled before any state arrives.
    QVERIFY(observer.backgroundCallsEnabled());
    // The state the engine already had arrives without any new change.
    QTRY_COMPARE_WITH_TIMEOUT(observer.activationState(), State::ActivatingState, 5000);
    QCOMPARE(changed.size(), 1);
    QVERIFY(observer.callsEnabled());

    QVERIFY(engineReports([](PhoneThread &engine) {
        emit engine.activationError(QString(), QString(),
                                    ActivationErrors::ACTIVATION_GEOLOCATION_ACCESS_ERROR);
    }));
    // A geolocation access error maps to ActivationNoLocationAccessState, one of the states in
    // which callsEnabledIn answers false.
    QTRY_COMPARE_WITH_TIMEOUT(observer.activationState(), State::ActivationNoLocationAccessState, 5000);
    QVERIFY(!observer.callsEnabled());

    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.activated(QString(), QString()); }));
    QTRY_COMPARE_WITH_TIMEOUT(observer.activationState(), State::ActivatedState, 5000);
    QVERIFY(observer.callsEnabled());
    // The three changes are Activating, NoLocationAccess and Activated.
    QCOMPARE(changed.size(), 3);

    // A second subscriber starts from the same state: nothing changes for it.
    PhoneStateObserver late;
    // The late observer counts two changes, the Activated state it starts from and then the
    // deactivation. The first observer reaches four.
    QSignalSpy lateChanged(&late, &PhoneStateObserver::activationStateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(late.activationState(), State::ActivatedState, 5000);
    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.deactivated(QString(), QString()); }));
    QTRY_COMPARE_WITH_TIMEOUT(late.activationState(), State::NoActivationState, 5000);
    QCOMPARE(lateChanged.size(), 2);
    QCOMPARE(observer.activationState(), State::NoActivationState);
    QCOMPARE(changed.size(), 4);
}

void tst_PhoneStateObserver::subscriptionEndsWithItsContext()
{
    QList<State> heard;
    auto context = std::make_unique<QObject>();
    // The action subscribes the callback for as long as the context lives. It first delivers the
    // current state, which gives the first entry in heard.
    owner()->inqueueAction(static_cast<InteractorBase *>(
        new IA_PhoneActivationObserver(context.get(), [&heard](State state) { heard.append(state); })));
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, 5000);

    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.activationNone(QString(), QString()); }));
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 5000);
    // activationNone maps to ActivatedNoNetworkState.
    QCOMPARE(heard.constLast(), State::ActivatedNoNetworkState);

    // Once the context has gone, later changes reach only the living.
    context.reset();
    // The witness is created after the context is gone. Once it sees NoActivationState, both later
    // reports have been delivered, and processEvents flushes anything still pending before heard
    // is checked.
    PhoneStateObserver witness;
    QTRY_COMPARE_WITH_TIMEOUT(witness.activationState(), State::ActivatedNoNetworkState, 5000);
    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.activated(QString(), QString()); }));
    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.deactivated(QString(), QString()); }));
    QTRY_COMPARE_WITH_TIMEOUT(witness.activationState(), State::NoActivationState, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(heard.size(), 2);
}

void tst_PhoneStateObserver::deadContextGetsNothing()
{
    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.activated(QString(), QString()); }));
    int calls = 0;
    auto *context = new QObject;
    owner()->inqueueAction(
        static_cast<InteractorBase *>(new IA_PhoneActivationObserver(context, [&calls](State) { ++calls; })));
    // The context dies before the action has run, so not even the initial state may reach the
    // callback.
    delete context;

    // Queued after it, so it runs and delivers after it.
    PhoneStateObserver witness;
    QTRY_COMPARE_WITH_TIMEOUT(witness.activationState(), State::ActivatedState, 5000);
    QVERIFY(engineReports([](PhoneThread &engine) { emit engine.activationNone(QString(), QString()); }));
    QTRY_COMPARE_WITH_TIMEOUT(witness.activationState(), State::ActivatedNoNetworkState, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

void tst_PhoneStateObserver::callsEnabled_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("enabled");
    // Calls stay enabled in every state except four location failures: no access, no provider, no
    // full accuracy and fake location. Missing background location access alone does not disable
    // them.
    QTest::newRow("none") << State::NoActivationState << true;
    QTest::newRow("activating") << State::ActivatingState << true;
    QTest::newRow("activated") << State::ActivatedState << true;
    QTest::newRow("no network") << State::ActivatedNoNetworkState << true;
    QTest::newRow("error") << State::ActivationErrorState << true;
    QTest::newRow("no location") << State::ActivationNoLocationAccessState << false;
    QTest::newRow("no background location") << State::ActivationNoLocationBackgroundAccessState << true;
    QTest::newRow("no provider") << State::ActivationNoLocationProviderState << false;
    QTest::newRow("no accuracy") << State::ActivationNoLocationFullAccuracyState << false;
    QTest::newRow("fake location") << State::ActivationFakeLocationDetectedState << false;
}

void tst_PhoneStateObserver::callsEnabled()
{
    QFETCH(State, state);
    QFETCH(bool, enabled);
    // callsEnabledIn is static and needs neither an instance nor the worker thread.
    QCOMPARE(PhoneStateObserver::callsEnabledIn(state), enabled);
}

void tst_PhoneStateObserver::applicationOwnsTheOneInstance()
{
    // Two calls must return the same pointer.
    PhoneStateObserver *instance = PhoneStateObserver::instance();
    QCOMPARE(PhoneStateObserver::instance(), instance);
    // The instance is parented to the application object and lives on the calling thread, which
    // here is the main thread.
    QCOMPARE(instance->parent(), QCoreApplication::instance());
    QCOMPARE(instance->thread(), QThread::currentThread());
}

QTEST_GUILESS_MAIN(tst_PhoneStateObserver)
#include "tst_phonestateobserver.moc"
