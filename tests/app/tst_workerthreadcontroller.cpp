#include "childscenario.h"
#include "workerthreadcontroller.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QRunnable>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <openssl/err.h>
#include <openssl/rand.h>
#include <pthread.h>

namespace {

// Records where and in which order runnables ran.
struct RunLog
{
    QMutex mutex;
    QList<int> order;
    QList<QThread *> threads;
    std::atomic<int> running {0};
    std::atomic<bool> overlapped {false};
};

class RecordingRunnable : public QRunnable
{
public:
    RecordingRunnable(RunLog *log, int id, std::atomic<int> *destroyed = nullptr)
        : m_log(log)
        , m_id(id)
        , m_destroyed(destroyed)
    { }
    ~RecordingRunnable() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    void run() override
    {
        if (++m_log->running > 1)
            m_log->overlapped = true;
        QThread::msleep(5); // long enough for an overlap to show
        {
            QMutexLocker locker(&m_log->mutex);
            m_log->order.append(m_id);
            m_log->threads.append(QThread::currentThread());
        }
        --m_log->running;
    }

private:
    RunLog *m_log;
    int m_id;
    std::atomic<int> *m_destroyed;
};

class ObjectRunnable : public QObject, public QRunnable
{
public:
    QThread *threadDuringRun = nullptr;
    void run() override { threadDuringRun = thread(); }
};

// A runnable that holds the worker until released, as a slow action does.
struct HoldingRunnable : QRunnable
{
    std::atomic<bool> entered {false};
    std::atomic<bool> released {false};
    QSemaphore release;
    HoldingRunnable() { setAutoDelete(false); }
    void run() override
    {
        entered = true;
        released = release.tryAcquire(1, 20000);
    }
};

// What the worker thread still holds of the crypto library when its system
// thread tears down its thread-specific data. The probe's key is made before
// the library's own keys, and glibc runs a thread's key destructors in the
// order the keys were made, so the probe looks before the library frees
// anything.
struct CryptoTeardownProbe
{
    pthread_key_t probeKey {};
    pthread_key_t firstAfterCrypto {};
    std::atomic<int> cryptoKeysSet {-1};
    QSemaphore looked;
};

CryptoTeardownProbe *teardownProbe = nullptr;

void lookAtCryptoKeys(void *)
{
    int set = 0;
    for (pthread_key_t key = teardownProbe->probeKey + 1; key < teardownProbe->firstAfterCrypto; ++key)
        set += pthread_getspecific(key) ? 1 : 0;
    teardownProbe->cryptoKeysSet = set;
    teardownProbe->looked.release();
}

// Uses what the SIP stack's media encryption uses: random bytes and the
// per-thread error queue.
void useCrypto()
{
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    ERR_raise(ERR_LIB_USER, ERR_R_PASSED_INVALID_ARGUMENT);
    ERR_clear_error();
}

} // namespace

class TestWorkerThreadController : public QObject
{
    Q_OBJECT

private slots:
    void stoppedThreadHoldsNoCryptoState();
    void startAndStopAreSignalled();
    void runnablesRunInOrderInTheWorkerThread();
    void runnablesBeforeStartAreNotRun();
    void refusedRunnablesAreDeletedAtOnce_data();
    void refusedRunnablesAreDeletedAtOnce();
    void nothingRunsOnceTheStopBegan();
    void autoDeleteDecidesOwnership();
    void objectRunnableRunsInTheWorkerThread();
    void installObject();
    void installObjectRefusesAnObjectWithParent();
    void restartsWithANewExecutor();
    void restartAsTheThreadEndsOnItsOwnTakesWork();
    void stopWithDeadlineReportsAStuckThread();
    void stopServesABlockingCallIntoTheApplicationThread();
    void quitStopsOnlyControllersBuiltAfterTheApplication();
    void controllerBuiltBeforeTheApplicationOutlivesQuit();
};

// The library's exit clean-up at quit must not meet a stopped worker that is
// still freeing its crypto state: that corrupted the heap of the exiting
// process now and then.
void TestWorkerThreadController::stoppedThreadHoldsNoCryptoState()
{
    CryptoTeardownProbe probe;
    teardownProbe = &probe;
    QCOMPARE(pthread_key_create(&probe.probeKey, lookAtCryptoKeys), 0);
    useCrypto(); // makes the library's keys, here, after the probe's
    QCOMPARE(pthread_key_create(&probe.firstAfterCrypto, nullptr), 0);
    QVERIFY2(probe.firstAfterCrypto > probe.probeKey + 1,
             "the crypto library made its keys before the probe; it sees nothing");

    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    std::atomic<bool> used {false};
    controller.execute(QRunnable::create([&probe, &used] {
        pthread_setspecific(probe.probeKey, &probe);
        useCrypto();
        used = true;
    }));
    QTRY_VERIFY_WITH_TIMEOUT(used, 5000);
    QVERIFY(controller.stop(QDeadlineTimer(10000)));

    QVERIFY(probe.looked.tryAcquire(1, 10000));
    QCOMPARE(probe.cryptoKeysSet.load(), 0);
    pthread_key_delete(probe.firstAfterCrypto);
    pthread_key_delete(probe.probeKey);
    teardownProbe = nullptr;
}

void TestWorkerThreadController::startAndStopAreSignalled()
{
    WorkerThread::Controller controller;
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QSignalSpy finished(&controller, &WorkerThread::Controller::finished);
    QVERIFY(!controller.isRunning());

    controller.start();
    controller.start(); // already running: nothing happens
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QVERIFY(controller.isRunning());

    controller.stop();
    QVERIFY(!controller.isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    controller.stop(); // a second stop returns at once
    QCOMPARE(started.count(), 1);
}

void TestWorkerThreadController::runnablesRunInOrderInTheWorkerThread()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    RunLog log;
    constexpr int count = 20;
    for (int i = 0; i < count; ++i)
        controller.execute(new RecordingRunnable(&log, i));
    QTRY_COMPARE_WITH_TIMEOUT(log.order.size(), count, 5000);

    QList<int> expected;
    for (int i = 0; i < count; ++i)
        expected.append(i);
    QCOMPARE(log.order, expected);
    QVERIFY(!log.overlapped);
    for (QThread *thread : std::as_const(log.threads))
        QCOMPARE(thread, controller.workerThread());
}

void TestWorkerThreadController::runnablesBeforeStartAreNotRun()
{
    RunLog log;
    WorkerThread::Controller controller;
    auto *early = new RecordingRunnable(&log, 1);
    early->setAutoDelete(false);
    controller.execute(early);

    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    controller.execute(new RecordingRunnable(&log, 2));
    QTRY_COMPARE_WITH_TIMEOUT(log.order.size(), 1, 5000);
    QCOMPARE(log.order, QList<int> {2});
    controller.stop();
    delete early;
}

void TestWorkerThreadController::refusedRunnablesAreDeletedAtOnce_data()
{
    QTest::addColumn<bool>("startedBefore");
    QTest::newRow("before the start") << false;
    QTest::newRow("after the stop") << true;
}

void TestWorkerThreadController::refusedRunnablesAreDeletedAtOnce()
{
    QFETCH(bool, startedBefore);
    WorkerThread::Controller controller;
    if (startedBefore) {
        QSignalSpy started(&controller, &WorkerThread::Controller::started);
        controller.start();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
        controller.stop();
    }
    RunLog log;
    std::atomic<int> destroyed {0};
    controller.execute(new RecordingRunnable(&log, 1, &destroyed));
    QCOMPARE(destroyed.load(), 1);
    auto *object = new ObjectRunnable;
    QPointer<ObjectRunnable> objectAlive(object);
    controller.execute(object);
    QVERIFY(objectAlive.isNull());
    QVERIFY(log.order.isEmpty());
}

// The stop begins while the worker is busy; the runnables behind the busy one
// never run, and those the controller owns are deleted by the time the stop
// returns.
void TestWorkerThreadController::nothingRunsOnceTheStopBegan()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    HoldingRunnable holding;
    controller.execute(&holding);
    RunLog log;
    std::atomic<int> destroyed {0};
    for (int i = 1; i <= 3; ++i)
        controller.execute(new RecordingRunnable(&log, i, &destroyed));
    auto *kept = new RecordingRunnable(&log, 4, &destroyed);
    kept->setAutoDelete(false);
    controller.execute(kept);
    auto *object = new ObjectRunnable;
    QPointer<ObjectRunnable> objectAlive(object);
    controller.execute(object);
    QTRY_VERIFY_WITH_TIMEOUT(holding.entered.load(), 5000);

    // Released from inside the stop, which serves this thread's events while
    // it waits: the stop has begun by then.
    QTimer::singleShot(0, this, [&holding] { holding.release.release(); });
    QVERIFY(controller.stop(QDeadlineTimer(30000)));
    QVERIFY(holding.released.load());
    QVERIFY(log.order.isEmpty());
    QCOMPARE(destroyed.load(), 3);
    QVERIFY(objectAlive.isNull());
    delete kept;
    QCOMPARE(destroyed.load(), 4);

    // A new run of the thread runs new work only.
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    controller.execute(new RecordingRunnable(&log, 5, &destroyed));
    QTRY_COMPARE_WITH_TIMEOUT(log.order, QList<int> {5}, 5000);
}

void TestWorkerThreadController::autoDeleteDecidesOwnership()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    RunLog log;
    std::atomic<int> destroyed {0};
    auto *kept = new RecordingRunnable(&log, 1, &destroyed);
    kept->setAutoDelete(false);
    controller.execute(kept);
    controller.execute(new RecordingRunnable(&log, 2, &destroyed));
    QTRY_COMPARE_WITH_TIMEOUT(log.order.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(destroyed.load(), 1, 5000);
    controller.stop();
    QCOMPARE(destroyed.load(), 1);
    delete kept;
    QCOMPARE(destroyed.load(), 2);
}

void TestWorkerThreadController::objectRunnableRunsInTheWorkerThread()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    auto *runnable = new ObjectRunnable;
    runnable->setAutoDelete(false);
    controller.execute(runnable);
    QTRY_VERIFY_WITH_TIMEOUT(runnable->threadDuringRun, 5000);
    QCOMPARE(runnable->threadDuringRun, controller.workerThread());
    controller.stop();
    delete runnable;
}

void TestWorkerThreadController::installObject()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    QPointer<QObject> deleted = new QObject;
    controller.installObject(deleted, true);
    QCOMPARE(deleted->thread(), controller.workerThread());

    auto kept = std::make_unique<QObject>();
    controller.installObject(kept.get(), false);
    QCOMPARE(kept->thread(), controller.workerThread());

    controller.stop();
    QVERIFY(deleted.isNull());
    QVERIFY(kept);
}

void TestWorkerThreadController::installObjectRefusesAnObjectWithParent()
{
    WorkerThread::Controller controller(true);
    QObject parent;
    auto *child = new QObject(&parent);
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("installObject.*\\tCan't install object with no nullptr parent")));
    controller.installObject(child, true);
    QCOMPARE(child->thread(), QThread::currentThread());
}

void TestWorkerThreadController::restartsWithANewExecutor()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    controller.stop();

    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    RunLog log;
    controller.execute(new RecordingRunnable(&log, 7));
    QTRY_COMPARE_WITH_TIMEOUT(log.order, QList<int> {7}, 5000);
}

// The thread ends on its own (no stop) and is started again at that very
// moment: the old run's end, still under way while the new run is prepared,
// must not close the new run's inbox.
void TestWorkerThreadController::restartAsTheThreadEndsOnItsOwnTakesWork()
{
    WorkerThread::Controller controller;
    QThread *thread = controller.workerThread();
    std::atomic<int> runs {0};
    connect(
        thread, &QThread::started, thread, [&runs] { ++runs; }, Qt::DirectConnection);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    // The end's window is short: it is met on some of the restarts.
    constexpr int kRestarts = 100;
    for (int restart = 1; restart <= kRestarts; ++restart) {
        const int before = runs;
        if (restart > 1)
            thread->quit();
        // Started again as soon as the thread no longer counts as running,
        // which it does not from the start of its end on.
        const QDeadlineTimer limit(10000);
        while (runs == before && !limit.hasExpired())
            controller.start();
        QCOMPARE(runs.load(), before + 1);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), restart, 10000);
        RunLog log;
        controller.execute(new RecordingRunnable(&log, restart));
        QTRY_COMPARE_WITH_TIMEOUT(log.order, QList<int> {restart}, 10000);
    }
}

void TestWorkerThreadController::stopWithDeadlineReportsAStuckThread()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    std::atomic<bool> release {false};
    std::atomic<bool> entered {false};
    struct Blocking : QRunnable
    {
        std::atomic<bool> *release;
        std::atomic<bool> *entered;
        void run() override
        {
            *entered = true;
            for (int i = 0; i < 2000 && !*release; ++i)
                QThread::msleep(5);
        }
    };
    auto *blocking = new Blocking;
    blocking->release = &release;
    blocking->entered = &entered;
    controller.execute(blocking);
    QTRY_VERIFY_WITH_TIMEOUT(entered.load(), 5000);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not end in time")));
    QVERIFY(!controller.stop(QDeadlineTimer(50)));
    release = true;
    QVERIFY(controller.stop(QDeadlineTimer(5000)));
}

void TestWorkerThreadController::quitStopsOnlyControllersBuiltAfterTheApplication()
{
    // This test's application exists already, so only a controller connected
    // to aboutToQuit can be shown here; the other half is the interactor's
    // controller, which the program's own quit test covers.
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY(!controller.isRunning());
}

void TestWorkerThreadController::stopServesABlockingCallIntoTheApplicationThread()
{
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);

    // The worker hands a change to an object of this thread and waits for it,
    // as a model change from the worker does, at the moment the program quits.
    QObject inApplicationThread;
    std::atomic<bool> entered {false};
    std::atomic<bool> changed {false};
    struct HandOver : QRunnable
    {
        QObject *target;
        std::atomic<bool> *entered;
        std::atomic<bool> *changed;
        void run() override
        {
            *entered = true;
            QThread::msleep(100); // the application thread is in stop() by now
            QMetaObject::invokeMethod(
                target, [this] { *changed = true; }, Qt::BlockingQueuedConnection);
        }
    };
    auto *handOver = new HandOver;
    handOver->target = &inApplicationThread;
    handOver->entered = &entered;
    handOver->changed = &changed;
    controller.execute(handOver);
    QTRY_VERIFY_WITH_TIMEOUT(entered.load(), 5000);

    QVERIFY(controller.stop(QDeadlineTimer(5000)));
    QVERIFY(changed.load());
}

void TestWorkerThreadController::controllerBuiltBeforeTheApplicationOutlivesQuit()
{
    const ChildScenario::Result result = ChildScenario::run(QStringLiteral("before-application"));
    QVERIFY(result.finished);
    QVERIFY2(result.exitCode == 0, result.standardError.constData());
}

namespace {
// The interactor's controller is built before the application object: its
// thread runs work once the application exists and is not stopped by quit.
int runScenario(int argc, char **argv, const QString &scenario)
{
    if (scenario != QLatin1String("before-application"))
        return 2;
    WorkerThread::Controller controller(true);
    QCoreApplication application(argc, argv);

    RunLog log;
    bool startedSeen = false;
    QObject::connect(&controller, &WorkerThread::Controller::started, &application, [&] {
        startedSeen = true;
        controller.execute(new RecordingRunnable(&log, 1));
        // Give the runnable a moment, then quit.
        QTimer::singleShot(100, &application, &QCoreApplication::quit);
    });
    QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(3); });
    const int loopResult = QCoreApplication::exec();
    if (loopResult != 0)
        return loopResult;
    if (!startedSeen)
        return 4;
    if (!controller.isRunning())
        return 5;
    controller.stop();
    QMutexLocker locker(&log.mutex);
    return log.order == QList<int> {1} && log.threads.constFirst() == controller.workerThread() ? 0 : 6;
}
} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(TestWorkerThreadController, runScenario)
#include "tst_workerthreadcontroller.moc"
