/*
 * Tests for the lifecycle actions, which are queued through the owner's action queue and report
 * back to objects living on the test thread. Most tests build an action, connect its signals or
 * spies before queuing it, run the queue with drainQueue, and then check what arrived, on which
 * thread, and whether the action deleted itself, seen through a QPointer. onFacade and
 * onWorkerThread run code on the other side, and the test verifies each call's result. The facade,
 * the settings store and the product zone persist from one test to the next. Slots run in
 * declaration order, so earlier tests leave the start, the settings load and the zone in place for
 * later ones. The fake network path is installed before anything builds a network monitor, and the
 * worker thread is stopped at the end.
 */
#include "actionqueuetesting.h"
#include "applicationzonechangedobserver.h"
#include "connectionchecker.h"
#include "eventconstructor.h"
#include "eventhandler.h"
#include "fakenetworkpath.h"
#include "interactor.h"
#include "interactorerroroccuredconnector.h"
#include "interactorinitializedinformer.h"
#include "interactorowner.h"
#include "inworkerthreadexecutor.h"
#include "issettingsloaded.h"
#include "jsonrpcdebugchecker.h"
#include "productapplicationsettings.h"
#include "pushtokendelete.h"
#include "sendsimpleevent.h"
#include "setapplicationzone.h"
#include "settings.h"
#include "testenvironment.h"
#include "workerthreadcontroller.h"

#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

using namespace Interactor::Action;
using namespace ActionQueueTesting;

namespace {

// A zone id the product settings accept. The zone test expects that setting it succeeds and turns
// the web API debug dumps on.
const QString kZelProdZone = QStringLiteral("b414b5e5-a1f2-467e-9c94-7df3d72bb3cc");

// Counts the deliveries that reach this (GUI) thread.
struct Deliveries : QObject
{
    // Number of note calls so far. Because note is a slot on an object of the test thread, a
    // signal emitted on the worker thread arrives here queued.
    int count = 0;
    // Thread of each delivery, in order, so a test can check that reports arrive on the test
    // thread.
    QList<QThread *> threads;
    void note()
    {
        ++count;
        threads << QThread::currentThread();
    }
};

} // namespace

class tst_LifecycleActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this last and initTestCase first, whatever their place in the slot list.
    void cleanupTestCase();
    void initTestCase();
    // Must run while the facade has not finished its start.
    void informersReportOnceWhenTheStartCompletes();
    void informerWithoutFacadeGoesAway();
    void settingsLoadedReportsOnce();
    void errorConnectorDeliversLaterErrorsWhileTheContextLives();
    void errorConnectorWithDeadContextSubscribesNothing();
    void zoneSetterSelectsKnownZonesOnly();
    void zoneObserverFollowsTheFacadeWhileTheContextLives();
    // Supplies the rows for the test slot of the same name, which runs once per row.
    void connectionCheckerReadsTheNetworkPath_data();
    void connectionCheckerReadsTheNetworkPath();
    void pushTokenDeletionSucceedsAtOnce();
    void usageNotificationReachesTheFunnel();

private:
    // Starts as wired. Its factory is installed once, and each connection checker row changes its
    // state in place.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::Wired};
};

void tst_LifecycleActions::initTestCase()
{
    // Stops the run unless the test environment reports an isolated home, since later tests write
    // the zone into the settings store.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Before the facade makes its network monitor.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
}

// The two informers queued before the start outlive their batch without reporting, then each
// reports exactly once and deletes itself when the facade completes its start. An informer queued
// afterwards reports during its own run.
void tst_LifecycleActions::informersReportOnceWhenTheStartCompletes()
{
    Deliveries first;
    Deliveries second;
    auto *firstInformer = new IA_InteractorInitializedInformer;
    auto *secondInformer = new IA_InteractorInitializedInformer;
    QPointer<IA_InteractorInitializedInformer> firstAlive(firstInformer);
    QPointer<IA_InteractorInitializedInformer> secondAlive(secondInformer);
    connect(firstInformer, &IA_InteractorInitializedInformer::initialized, &first, &Deliveries::note);
    connect(secondInformer, &IA_InteractorInitializedInformer::initialized, &second, &Deliveries::note);
    owner()->inqueueAction(firstInformer);
    owner()->inqueueAction(secondInformer);
    QVERIFY(drainQueue());
    QCOMPARE(first.count, 0);
    QCOMPARE(second.count, 0);
    // Still waiting, past the end of their batch.
    QVERIFY(firstAlive && secondAlive);

    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.setInitialized(); }));
    // A wait, not a check, because the report crosses from the facade's thread to this one as a
    // queued call.
    QTRY_COMPARE_WITH_TIMEOUT(first.count, 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(second.count, 1, 5000);
    QCOMPARE(first.threads.constFirst(), QThread::currentThread());
    // Informers delete themselves once they have reported, which nulls their QPointers.
    QTRY_VERIFY_WITH_TIMEOUT(firstAlive.isNull() && secondAlive.isNull(), 5000);

    // Queued after the start: reports during its run.
    Deliveries late;
    auto *lateInformer = new IA_InteractorInitializedInformer;
    QPointer<IA_InteractorInitializedInformer> lateAlive(lateInformer);
    connect(lateInformer, &IA_InteractorInitializedInformer::initialized, &late, &Deliveries::note);
    owner()->inqueueAction(lateInformer);
    QVERIFY(drainQueue());
    // Checked right after the drain with no wait, so the report is delivered within the action's
    // own run.
    QCOMPARE(late.count, 1);
    QTRY_VERIFY_WITH_TIMEOUT(lateAlive.isNull(), 5000);

    // A facade that signals its start again reaches no informer twice.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.initialized(); }));
    QVERIFY(drainQueue());
    // One delivery per informer gives 3. A second delivery to any of them after the repeated
    // signal would raise the sum.
    QCOMPARE(first.count + second.count + late.count, 3);
}

// An informer that cannot reach the facade still deletes itself, and it never reports.
void tst_LifecycleActions::informerWithoutFacadeGoesAway()
{
    Deliveries deliveries;
    auto *informer = new IA_InteractorInitializedInformer;
    QPointer<IA_InteractorInitializedInformer> alive(informer);
    connect(informer, &IA_InteractorInitializedInformer::initialized, &deliveries, &Deliveries::note);
    // Handed over without a way to the facade.
    owner()->inqueueAction(static_cast<Base *>(informer));
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
    QCOMPARE(deliveries.count, 0);
}

void tst_LifecycleActions::settingsLoadedReportsOnce()
{
    // The first user of the store starts its load; the check waits for it.
    Deliveries early;
    auto *earlyCheck = new IA_IsSettingsLoaded;
    QPointer<IA_IsSettingsLoaded> earlyAlive(earlyCheck);
    connect(earlyCheck, &IA_IsSettingsLoaded::loaded, &early, &Deliveries::note);
    owner()->inqueueAction(earlyCheck);
    // The first check starts the load of the store and reports once the load ends, so the test
    // waits rather than draining.
    QTRY_COMPARE_WITH_TIMEOUT(early.count, 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(earlyAlive.isNull(), 5000);
    Settings::LoadState state = Settings::NotLoaded;
    // The load state is read on the worker thread, where the store is used.
    QVERIFY(onWorkerThread([&state] { state = Settings::instance().loadState(); }));
    QCOMPARE(state, Settings::Loaded);

    Deliveries late;
    auto *lateCheck = new IA_IsSettingsLoaded;
    QPointer<IA_IsSettingsLoaded> lateAlive(lateCheck);
    connect(lateCheck, &IA_IsSettingsLoaded::loaded, &late, &Deliveries::note);
    owner()->inqueueAction(lateCheck);
    QVERIFY(drainQueue());
    QCOMPARE(late.count, 1);
    QTRY_VERIFY_WITH_TIMEOUT(lateAlive.isNull(), 5000);
    // The later check adds nothing to the first check's deliveries.
    QCOMPARE(early.count, 1);
}

void tst_LifecycleActions::errorConnectorDeliversLaterErrorsWhileTheContextLives()
{
    // Held in a unique_ptr so the test can destroy the context partway through.
    auto context = std::make_unique<QObject>();
    QList<Interactor::InteractorErrors> errors;
    QList<QThread *> threads;
    // An error before the subscription is not replayed.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.errorOccured(Interactor::InteractorErrors::NoAudioCaptureDevice);
    }));
    owner()->inqueueAction(
        new IA_InteractorErrorOccuredConnector(context.get(), [&](Interactor::InteractorErrors error) {
            errors << error;
            threads << QThread::currentThread();
        }));
    QVERIFY(drainQueue());
    // Empty: the error emitted before the subscription is not replayed.
    QCOMPARE(errors, QList<Interactor::InteractorErrors>());

    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.errorOccured(Interactor::InteractorErrors::MicrophoneAccessDenied);
        emit facade.errorOccured(Interactor::InteractorErrors::GeoLocationAccessDenied);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 5000);
    QCOMPARE(errors,
             QList<Interactor::InteractorErrors>({Interactor::InteractorErrors::MicrophoneAccessDenied,
                                                  Interactor::InteractorErrors::GeoLocationAccessDenied}));
    // Both errors arrive in emission order, each on the test thread.
    QCOMPARE(threads, QList<QThread *>(2, QThread::currentThread()));

    // Destroying the context ends the subscription, so the error below must not reach the lambda,
    // which captures test locals by reference.
    context.reset();
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.errorOccured(Interactor::InteractorErrors::MicrophoneAccessDenied);
    }));
    QVERIFY(drainQueue());
    // A fixed wait: proves that the error reaches no dead context.
    QTest::qWait(20);
    QCOMPARE(errors.size(), 2);
}

// Here the context dies after the connector is built but before it is queued, so the connector's
// run must subscribe nothing.
void tst_LifecycleActions::errorConnectorWithDeadContextSubscribesNothing()
{
    auto context = std::make_unique<QObject>();
    int calls = 0;
    auto *connector = new IA_InteractorErrorOccuredConnector(
        context.get(), [&calls](Interactor::InteractorErrors) { ++calls; });
    context.reset();
    owner()->inqueueAction(connector);
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.errorOccured(Interactor::InteractorErrors::MicrophoneAccessDenied);
    }));
    QVERIFY(drainQueue());
    // A fixed wait: proves that the connector of a dead context subscribes nothing.
    QTest::qWait(20);
    QCOMPARE(calls, 0);
}

void tst_LifecycleActions::zoneSetterSelectsKnownZonesOnly()
{
    ProductApplicationSettings *productSettings = ProductApplicationSettings::instance();
    // Preconditions: no zone is chosen yet and the web API dumps are off, so the changes below are
    // the setter's own.
    QVERIFY(productSettings->getCurrentZoneId().isEmpty());
    QVERIFY(!JsonRpcApi::JsonRpcDebugChecker::debugEnabled());
    QObject context;
    int zoneNotices = 0;
    // Registered to show that a zone set through this action raises no zone change notice, as
    // checked at the end.
    owner()->inqueueAction(
        new IA_ApplicationZoneChangedObserver(&context, [&zoneNotices] { ++zoneNotices; }));

    // Returns an empty optional if the worker thread does not answer, so the comparisons fail
    // instead of reading an unset value.
    auto storedZone = [] {
        std::optional<QString> stored;
        if (!onWorkerThread([&stored] { stored = Settings::instance().getApplicationZoneId(); }))
            qWarning("the worker thread did not answer");
        return stored;
    };

    auto *setter = new IA_SetApplicationZone(kZelProdZone);
    // Spies are made before queuing, so signals emitted during the run are caught.
    QSignalSpy completed(setter, &IA_SetApplicationZone::completed);
    QSignalSpy unknown(setter, &IA_SetApplicationZone::unknownZone);
    owner()->inqueueAction(setter);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 5000);
    QCOMPARE(unknown.size(), 0);
    QCOMPARE(productSettings->getCurrentZoneId(), kZelProdZone);
    QCOMPARE(storedZone(), std::optional<QString>(kZelProdZone));
    // Read again for the new zone, which turns the web API dumps on.
    QVERIFY(JsonRpcApi::JsonRpcDebugChecker::debugEnabled());

    // An id of no zone changes nothing: stored, it would be tried at every start.
    for (const QString &zoneId : {QStringLiteral("no-such-zone"), QString()}) {
        auto *refused = new IA_SetApplicationZone(zoneId);
        QSignalSpy refusedCompleted(refused, &IA_SetApplicationZone::completed);
        QSignalSpy refusedUnknown(refused, &IA_SetApplicationZone::unknownZone);
        // QTest fails the test if this expected warning is not emitted, so the warning is required
        // for each refused id.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no zone has the id")));
        owner()->inqueueAction(refused);
        QTRY_COMPARE_WITH_TIMEOUT(refusedUnknown.size(), 1, 5000);
        // The first argument of unknownZone is the refused id itself, the empty id included.
        QCOMPARE(refusedUnknown.constFirst().constFirst().toString(), zoneId);
        QCOMPARE(refusedCompleted.size(), 0);
        // Both the current and the stored zone still hold the accepted zone.
        QCOMPARE(productSettings->getCurrentZoneId(), kZelProdZone);
        QCOMPARE(storedZone(), std::optional<QString>(kZelProdZone));
    }

    QVERIFY(drainQueue());
    QCOMPARE(zoneNotices, 0);
}

void tst_LifecycleActions::zoneObserverFollowsTheFacadeWhileTheContextLives()
{
    auto context = std::make_unique<QObject>();
    Deliveries notices;
    owner()->inqueueAction(
        new IA_ApplicationZoneChangedObserver(context.get(), [&notices] { notices.note(); }));
    QVERIFY(drainQueue());
    QCOMPARE(notices.count, 0);

    // The observer follows the facade's own zone change signal and reports on the test thread.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.applicationZoneChanged(); }));
    QTRY_COMPARE_WITH_TIMEOUT(notices.count, 1, 5000);
    QCOMPARE(notices.threads.constFirst(), QThread::currentThread());

    context.reset();
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.applicationZoneChanged(); }));
    QVERIFY(drainQueue());
    // A fixed wait: proves that the observer of a dead context hears nothing.
    QTest::qWait(20);
    // Still 1 after the context dies: the second signal is not delivered.
    QCOMPARE(notices.count, 1);
}

void tst_LifecycleActions::connectionCheckerReadsTheNetworkPath_data()
{
    QTest::addColumn<Platform::NetworkAccessibilityState>("state");
    QTest::addColumn<bool>("connected");
    QTest::newRow("wired") << Platform::NetworkAccessibilityBits::Wired << true;
    QTest::newRow("none") << Platform::NetworkAccessibilityBits::None << false;
    // Wi-Fi combined with the Other bit still counts as connected.
    QTest::newRow("wi-fi over a VPN")
        << (Platform::NetworkAccessibilityBits::Wifi | Platform::NetworkAccessibilityBits::Other) << true;
    QTest::newRow("cellular") << Platform::NetworkAccessibilityBits::Cellular << true;
}

void tst_LifecycleActions::connectionCheckerReadsTheNetworkPath()
{
    QFETCH(Platform::NetworkAccessibilityState, state);
    QFETCH(bool, connected);
    // Set before the checker exists. The facade's monitor reads this fake through the factory
    // installed in initTestCase.
    m_path.setState(state);

    auto *checker = new IA_ConnectionChecker;
    QSignalSpy reports(checker, &IA_ConnectionChecker::currentState);
    owner()->inqueueAction(checker);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 5000);
    // The first argument of the single currentState report is the connected flag.
    QCOMPARE(reports.constFirst().constFirst().toBool(), connected);
}

void tst_LifecycleActions::pushTokenDeletionSucceedsAtOnce()
{
    auto *deletion = new IA_PushTokenDelete;
    QPointer<IA_PushTokenDelete> alive(deletion);
    QSignalSpy success(deletion, &IA_PushTokenDelete::success);
    QSignalSpy errors(deletion, &IA_PushTokenDelete::error);
    owner()->inqueueAction(deletion);
    // The deletion finishes and deletes itself without waiting for anything.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
    QCOMPARE(success.size(), 1);
    QCOMPARE(errors.size(), 0);

    // The set of handled kinds decides, once.
    IA_PushTokenDelete manual;
    QSignalSpy manualSuccess(&manual, &IA_PushTokenDelete::success);
    // An empty set of handled kinds is not complete.
    QVERIFY(!IA_PushTokenDelete::isAllHandled(0));
    QVERIFY(IA_PushTokenDelete::isAllHandled(IA_PushTokenDelete::NotificationTokenDeleted));
    manual.handleTokenDeletion(IA_PushTokenDelete::NotificationTokenDeleted);
    manual.handleTokenDeletion(IA_PushTokenDelete::NotificationTokenDeleted);
    // The second identical call emits no further success.
    QCOMPARE(manualSuccess.size(), 1);
}

// Records what the funnel offers it, and where.
class RecordingHandler : public EventHandler
{
public:
    // Called on the worker thread while the test reads from its own thread, hence the mutex over
    // all three lists.
    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override
    {
        QMutexLocker locker(&mutex);
        names << notification.name();
        values << notification.values();
        threads << QThread::currentThread();
        // Returns a null pointer: the handler only records and builds no event object.
        return {};
    }
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &) override { return {}; }

    QMutex mutex;
    QList<SimpleEventData::Name> names;
    QList<QVariantMap> values;
    QList<QThread *> threads;
};

void tst_LifecycleActions::usageNotificationReachesTheFunnel()
{
    // Shared ownership, so the facade's event constructor and the test both keep the handler
    // alive.
    const auto handler = QSharedPointer<RecordingHandler>::create();
    QVERIFY(onFacade(
        [handler](Interactor::Interactor &facade) { facade.eventConstructor().addHandler(handler); }));

    const QVariantMap values {{QStringLiteral("source"), QStringLiteral("tray")},
                              {QStringLiteral("count"), 2}};
    auto *action = new IA_SendSimpleEvent(SimpleEventData::ApplicationLaunch, values);
    QPointer<IA_SendSimpleEvent> watched(action);
    owner()->inqueueAction(action);
    // The values are read right after the drain, so the event reached the handler during the
    // action's run.
    QVERIFY(drainQueue());

    QMutexLocker locker(&handler->mutex);
    QCOMPARE(handler->names, QList<SimpleEventData::Name>({SimpleEventData::ApplicationLaunch}));
    QCOMPARE(handler->values, QList<QVariantMap>({values}));
    // The funnel offers the event on the worker thread, not on the test thread.
    QCOMPARE(handler->threads.constFirst(), owner()->controller()->workerThread());
    // Nothing waits for an answer: the action is gone after its run.
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 5000);
}

void tst_LifecycleActions::cleanupTestCase()
{
    // The worker thread must end before the process does: static clean-up
    // of the libraries it uses would race with its last events.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

// Runs with a core application only: no GUI objects are needed.
QTEST_GUILESS_MAIN(tst_LifecycleActions)
#include "tst_lifecycleactions.moc"
