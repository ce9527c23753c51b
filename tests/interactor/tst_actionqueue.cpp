/*
 * Tests the action queue and its worker thread: on which thread actions run, in what order, who
 * owns and deletes them, and how subscriptions, service accessors, the accounts list and the
 * emergency stop behave. RecordingAction writes each run into the shared runLog, which a mutex
 * guards because the worker thread writes while the test thread reads. The gate and entered
 * semaphores let a test hold an action on the worker and know that it has started. The slots
 * depend on running in declaration order: initTestCase sees the very first batch, and the
 * emergency stop ends the worker, so it stays last. Most tests clear runLog at the end so the next
 * one counts from zero.
 */
#include "accessoractionbase.h"
#include "accountsmodel.h"
#include "actionbase.h"
#include "interactor.h"
#include "interactorowner.h"
#include "inworkerthreadexecutor.h"
#include "jsonrpcapi.h"
#include "networkaccessibility.h"
#include "queue.h"
#include "queueaction.h"
#include "workerthreadcontroller.h"

#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

using Interactor::Action::Base;
using Interactor::Action::InteractorBase;

namespace {

// One run: the action's name, the thread it ran on, whether the interactor pointer was non-null,
// and whether its parent was a QueueAction.
struct Record
{
    QString name;
    QThread *thread = nullptr;
    bool reachedFacade = false;
    bool wrapped = false;
};

// Where and in which order the actions ran.
class RunLog
{
public:
    void add(const Record &record)
    {
        QMutexLocker locker(&m_mutex);
        m_records.append(record);
    }
    QList<Record> records() const
    {
        // Answers a copy taken under the lock, so callers can iterate without holding it.
        QMutexLocker locker(&m_mutex);
        return m_records;
    }
    QStringList names() const
    {
        QStringList result;
        for (const Record &record : records())
            result.append(record.name);
        return result;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_records.clear();
    }

private:
    mutable QMutex m_mutex;
    QList<Record> m_records;
};

// Shared by every test; records from one test stay until it is cleared.
RunLog runLog;

class RecordingAction : public InteractorBase
{
    Q_OBJECT

public:
    // entered: released when the action starts, before it waits at the gate.
    RecordingAction(const QString &name, Priority priority = NormalPriority, QSemaphore *gate = nullptr,
                    QSemaphore *entered = nullptr)
        : InteractorBase(priority)
        , m_name(name)
        , m_gate(gate)
        , m_entered(entered)
    { }

Q_SIGNALS:
    void result(QString name);

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override
    {
        // entered is released before the gate is awaited and before the log is written, so a test
        // that acquires entered knows the action is running but not yet logged.
        if (m_entered)
            m_entered->release();
        // A gate holds the worker thread, so that a batch stays in flight.
        if (m_gate)
            m_gate->tryAcquire(1, 5000);
        runLog.add({m_name, QThread::currentThread(), !interactor.isNull(),
                    qobject_cast<Interactor::Action::QueueAction *>(parent()) != nullptr});
        emit result(m_name);
    }

private:
    QString m_name;
    QSemaphore *m_gate;
    QSemaphore *m_entered;
};

// A subscription: reports a value to the callback now and whenever poke() is
// called later, for as long as the context lives.
class SubscriptionAction : public InteractorBase
{
    Q_OBJECT

public:
    // Auto-delete is off so the action outlives its run and can still emit on poke; the tests
    // delete it themselves with deleteLater.
    SubscriptionAction(QObject *context, std::function<void(int)> callback, QSemaphore *gate = nullptr)
        : m_callback(std::move(callback))
        , m_gate(gate)
    {
        setAutoDelete(false);
        setContext(context);
    }

    // Calls setContext a second time, for the test that checks that only the first call counts.
    void setContextAgain(QObject *context) { setContext(context); }
    QObject *guard() const { return contextGuard(); }

public Q_SLOTS:
    void poke(int value) { emit changed(value); }

Q_SIGNALS:
    void changed(int value);

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &) override
    {
        if (m_gate)
            m_gate->tryAcquire(1, 5000);
        // The connection is made before the first value is emitted, so 1 reaches the callback only
        // through the context's connection.
        connectToContext(this, &SubscriptionAction::changed, m_callback);
        emit changed(1);
    }

private:
    std::function<void(int)> m_callback;
    QSemaphore *m_gate;
};

// Lists two services but asks only for the first, so the test can check that the second is never
// made.
class MultiServiceAction
    : public Interactor::Action::MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi,
                                                            Platform::NetworkAccessibility>
{
    Q_OBJECT

public:
    JsonRpcApi::v2::JsonRpcApi *first = nullptr;
    JsonRpcApi::v2::JsonRpcApi *second = nullptr;
    // Starts true, so only the search after the run can clear it.
    bool monitorCreated = true;

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override
    {
        MultipleAccessorActionBase::runWithInteractor(interactor);
        // Searches the facade's children after the base run, to see whether a NetworkAccessibility
        // was made.
        monitorCreated = interactor->findChild<Platform::NetworkAccessibility *>() != nullptr;
    }

    void execute() override
    {
        first = &service<JsonRpcApi::v2::JsonRpcApi>();
        // Asked twice; the test expects the same object both times.
        second = &service<JsonRpcApi::v2::JsonRpcApi>();
    }
};

// Reads the accounts list the facade makes on first use.
class AccountsListAction : public Interactor::Action::SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    // A QPointer, so a deleted model reads as null instead of dangling.
    QPointer<AccountsModel> model;
    QThread *ranOn = nullptr;

protected:
    void run(AccountsModel &accounts) override
    {
        model = &accounts;
        ranOn = QThread::currentThread();
    }
};

// Counts its runs; the queue's own tests never start a worker for it.
class CountingAction : public Base
{
    Q_OBJECT

public:
    // Atomic and static: counts runs of every instance, and the queue test expects none.
    static inline std::atomic<int> runs {0};
    void run() override { ++runs; }
};

Interactor::Owner *owner()
{
    return Interactor::Owner::instance();
}

QThread *workerThread()
{
    return owner()->controller()->workerThread();
}

} // namespace

// Slots run in this order, so each test relies on the worker state the ones before it left.
class tst_ActionQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void batchesFollowPriorityWithinABatchOnly();
    void interactorActionWithoutAccessorDoesNothing();
    void autoDeleteOffSurvivesTheWrapper();
    void resultsReachTheCreatorAfterTheActionIsGone();
    void executorRunsFunctionsInOrder();
    void subscriptionFollowsLivingContext();
    void subscriptionWithDeadContextDeliversNothing();
    void contextCanBeSetOnlyOnce();
    void multipleAccessorCreatesOnlyWhatItUses();
    void accountsListLivesWithItsViews();
    void pendingActionsGoWithTheQueue();
    // Stops the worker thread: keep it last.
    void emergencyStopWaitsForTheRunningAction();

private:
    void waitForNames(int count);
};

void tst_ActionQueue::waitForNames(int count)
{
    // Polls the number of records, up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(runLog.records().size(), count, 5000);
}

// Actions queued before the worker thread reports its start form the first
// batch, run after the facade exists, ordered by priority.
void tst_ActionQueue::initTestCase()
{
    // The cast picks the InteractorBase overload of inqueueAction; the same class sent as Base
    // never logs.
    owner()->inqueueAction(static_cast<InteractorBase *>(new RecordingAction(u"A"_qs)));
    owner()->inqueueAction(
        static_cast<InteractorBase *>(new RecordingAction(u"B"_qs, Base::StartUpPriority)));
    owner()->inqueueAction(static_cast<InteractorBase *>(new RecordingAction(u"C"_qs)));
    waitForNames(3);
    // B has StartUpPriority and runs first; A and C keep the order they were queued in.
    QCOMPARE(runLog.names(), QStringList({u"B"_qs, u"A"_qs, u"C"_qs}));
    for (const Record &record : runLog.records()) {
        QCOMPARE(record.thread, workerThread());
        QVERIFY(record.reachedFacade);
        // Each travels in a wrapper that owns it until its run.
        QVERIFY(record.wrapped);
    }
    runLog.clear();
}

void tst_ActionQueue::batchesFollowPriorityWithinABatchOnly()
{
    QSemaphore gate;
    QSemaphore entered;
    owner()->inqueueAction(
        static_cast<InteractorBase *>(new RecordingAction(u"X"_qs, Base::NormalPriority, &gate, &entered)));
    // X is known to be in flight: the next three wait for it whatever their priority.
    QVERIFY(entered.tryAcquire(1, 10000));
    owner()->inqueueAction(static_cast<InteractorBase *>(new RecordingAction(u"A"_qs)));
    owner()->inqueueAction(
        static_cast<InteractorBase *>(new RecordingAction(u"B"_qs, Base::StartUpPriority)));
    owner()->inqueueAction(static_cast<InteractorBase *>(new RecordingAction(u"C"_qs)));
    // The gate opens only after all three are queued, so they must wait for X as one later batch:
    // X, then B, A, C.
    gate.release();
    waitForNames(4);
    QCOMPARE(runLog.names(), QStringList({u"X"_qs, u"B"_qs, u"A"_qs, u"C"_qs}));
    runLog.clear();
}

void tst_ActionQueue::interactorActionWithoutAccessorDoesNothing()
{
    auto *action = new RecordingAction(u"noAccessor"_qs);
    QSignalSpy finished(action, &InteractorBase::actionFinished);
    QSignalSpy results(action, &RecordingAction::result);
    // Sent as a plain Base, the action finishes once but never reaches runWithInteractor, so there
    // is no result and no record.
    owner()->inqueueAction(static_cast<Base *>(action));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    // A fixed wait: proves that the action finishes once only.
    QTest::qWait(20);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(results.size(), 0);
    QVERIFY(runLog.records().isEmpty());
}

void tst_ActionQueue::autoDeleteOffSurvivesTheWrapper()
{
    auto *keeper = new RecordingAction(u"keeper"_qs);
    // Auto-delete off: the wrapper is expected to let it go rather than delete it.
    keeper->setAutoDelete(false);
    auto *ordinary = new RecordingAction(u"ordinary"_qs);
    QPointer<RecordingAction> keeperAlive(keeper);
    QPointer<RecordingAction> ordinaryAlive(ordinary);
    QSignalSpy keeperFinished(keeper, &InteractorBase::actionFinished);
    QSignalSpy ordinaryFinished(ordinary, &InteractorBase::actionFinished);

    owner()->inqueueAction(static_cast<InteractorBase *>(keeper));
    QTRY_COMPARE_WITH_TIMEOUT(keeperFinished.size(), 1, 5000);
    owner()->inqueueAction(static_cast<InteractorBase *>(ordinary));
    QTRY_COMPARE_WITH_TIMEOUT(ordinaryFinished.size(), 1, 5000);
    // The wrapper of the first batch is gone by now; the keeper detached.
    QTRY_VERIFY_WITH_TIMEOUT(ordinaryAlive.isNull(), 5000);
    QVERIFY(!keeperAlive.isNull());
    // With no parent left it lives on the worker thread, so its deleteLater is invoked there.
    QCOMPARE(keeper->parent(), nullptr);
    QCOMPARE(keeper->thread(), workerThread());
    QMetaObject::invokeMethod(keeper, &QObject::deleteLater);
    QTRY_VERIFY_WITH_TIMEOUT(keeperAlive.isNull(), 5000);
    runLog.clear();
}

void tst_ActionQueue::resultsReachTheCreatorAfterTheActionIsGone()
{
    auto *action = new RecordingAction(u"result"_qs);
    QPointer<RecordingAction> alive(action);
    QStringList received;
    QThread *receivedOn = nullptr;
    QObject creator;
    // creator lives on this thread, so the result arrives as a queued call here, and the action is
    // deleted after it.
    connect(action, &RecordingAction::result, &creator, [&](const QString &name) {
        received.append(name);
        receivedOn = QThread::currentThread();
    });
    owner()->inqueueAction(static_cast<InteractorBase *>(action));
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList {u"result"_qs}, 5000);
    QCOMPARE(receivedOn, QThread::currentThread());
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
    runLog.clear();
}

void tst_ActionQueue::executorRunsFunctionsInOrder()
{
    QList<int> order;
    QList<QThread *> threads;
    QMutex mutex;
    std::forward_list<std::function<void()>> functions;
    // push_front from 3 down to 1 leaves the list as 1, 2, 3, so the recorded order shows the
    // executor runs front to back.
    for (int i = 3; i >= 1; --i) {
        functions.push_front([i, &order, &threads, &mutex] {
            QMutexLocker locker(&mutex);
            order.append(i);
            threads.append(QThread::currentThread());
        });
    }
    auto *executor = new Interactor::Action::IA_InWorkerThreadExecutor(std::move(functions));
    QSignalSpy executed(executor, &Interactor::Action::IA_InWorkerThreadExecutor::executed);
    owner()->inqueueAction(executor);
    QTRY_COMPARE_WITH_TIMEOUT(executed.size(), 1, 5000);
    // The worker wrote both lists under this mutex.
    QMutexLocker locker(&mutex);
    QCOMPARE(order, QList<int>({1, 2, 3}));
    QCOMPARE(threads, QList<QThread *>(3, workerThread()));
}

void tst_ActionQueue::subscriptionFollowsLivingContext()
{
    auto context = std::make_unique<QObject>();
    QList<int> values;
    QList<QThread *> threads;
    auto *action = new SubscriptionAction(context.get(), [&](int value) {
        values.append(value);
        threads.append(QThread::currentThread());
    });
    QPointer<QObject> guard(action->guard());
    QSignalSpy finished(action, &InteractorBase::actionFinished);
    owner()->inqueueAction(static_cast<InteractorBase *>(action));
    QTRY_COMPARE_WITH_TIMEOUT(values, QList<int>({1}), 5000);
    // The callback runs on the context's thread, here, not on the worker.
    QCOMPARE(threads.constFirst(), QThread::currentThread());
    // After the run the guard hangs from the context, so deleting the context deletes the guard
    // too.
    QTRY_COMPARE_WITH_TIMEOUT(guard ? guard->parent() : nullptr, context.get(), 5000);

    // Queued to the action's thread; the value comes back to the callback through the context.
    QMetaObject::invokeMethod(action, "poke", Q_ARG(int, 7));
    QTRY_COMPARE_WITH_TIMEOUT(values, QList<int>({1, 7}), 5000);

    // The subscription ends with its context.
    context.reset();
    // The guard went with its parent at once, without waiting for any event.
    QVERIFY(guard.isNull());
    QMetaObject::invokeMethod(action, "poke", Q_ARG(int, 8));
    // The poke is queued before deleteLater, so it runs first, against an ended subscription.
    QMetaObject::invokeMethod(action, &QObject::deleteLater);
    // A fixed wait: proves that the ended subscription delivers nothing.
    QTest::qWait(50);
    QCOMPARE(values, QList<int>({1, 7}));
}

// The context dies while the action waits; the value the action reports
// during its run must not reach the callback.
void tst_ActionQueue::subscriptionWithDeadContextDeliversNothing()
{
    QSemaphore gate;
    // The blocker holds the worker, so the subscription is still waiting when its context dies.
    auto *blocker = new RecordingAction(u"blocker"_qs, Base::NormalPriority, &gate);
    owner()->inqueueAction(static_cast<InteractorBase *>(blocker));

    auto context = std::make_unique<QObject>();
    QList<int> values;
    auto *action = new SubscriptionAction(context.get(), [&](int value) { values.append(value); });
    QPointer<QObject> guard(action->guard());
    QPointer<SubscriptionAction> actionAlive(action);
    owner()->inqueueAction(static_cast<InteractorBase *>(action));
    context.reset();

    // The run is expected to log this and then deliver nothing.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"context was deleted during executing an action"_qs));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
    QMetaObject::invokeMethod(action, "poke", Q_ARG(int, 9));
    // A fixed wait: proves that the ended subscription delivers nothing.
    QTest::qWait(50);
    QCOMPARE(values, QList<int>());
    QMetaObject::invokeMethod(action, &QObject::deleteLater);
    QTRY_VERIFY_WITH_TIMEOUT(actionAlive.isNull(), 5000);
    runLog.clear();
}

void tst_ActionQueue::contextCanBeSetOnlyOnce()
{
    QObject first;
    QObject second;
    // Never queued: the unique_ptr owns the action.
    auto action = std::make_unique<SubscriptionAction>(&first, [](int) {});
    QPointer<QObject> guard(action->guard());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"context can be set only once"_qs));
    action->setContextAgain(&second);
    // The second call leaves the first guard in place.
    QCOMPARE(action->guard(), guard.data());
    // Dying before its run, the action takes its guard along.
    action.reset();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

void tst_ActionQueue::multipleAccessorCreatesOnlyWhatItUses()
{
    auto *action = new MultiServiceAction;
    action->setAutoDelete(false);
    QSignalSpy finished(action, &InteractorBase::actionFinished);
    owner()->inqueueAction(static_cast<InteractorBase *>(action));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QVERIFY(action->first);
    // Both requests answer the same service, made on the worker thread.
    QCOMPARE(action->first, action->second);
    QCOMPARE(action->first->thread(), workerThread());
    // NetworkAccessibility was never asked for, so no such child of the facade exists.
    QVERIFY(!action->monitorCreated);
    QMetaObject::invokeMethod(action, &QObject::deleteLater);
}

void tst_ActionQueue::accountsListLivesWithItsViews()
{
    auto *first = new AccountsListAction;
    first->setAutoDelete(false);
    auto *second = new AccountsListAction;
    second->setAutoDelete(false);
    QSignalSpy finished(second, &InteractorBase::actionFinished);
    owner()->inqueueAction(static_cast<InteractorBase *>(first));
    owner()->inqueueAction(static_cast<InteractorBase *>(second));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(first->ranOn, workerThread());
    QVERIFY(first->model);
    // Both actions got the same accounts list.
    QCOMPARE(first->model.data(), second->model.data());
    // Made on the worker thread, handed to the thread of the views.
    QCOMPARE(first->model->thread(), QThread::currentThread());
    QMetaObject::invokeMethod(first, &QObject::deleteLater);
    QMetaObject::invokeMethod(second, &QObject::deleteLater);
}

// Actions that never left a queue are the queue's: it deletes them, once,
// whatever their auto-delete, and never runs them.
void tst_ActionQueue::pendingActionsGoWithTheQueue()
{
    // A queue of its own, with no worker behind it.
    auto queue = std::make_unique<Interactor::Queue>();
    QSignalSpy handedOver(queue.get(), &Interactor::Queue::needToExecute);
    auto *ordinary = new CountingAction;
    auto *kept = new CountingAction;
    kept->setAutoDelete(false);
    int destroyed = 0;
    connect(ordinary, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
    connect(kept, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
    queue->inqueueAction(ordinary);
    queue->inqueueAction(kept);
    // Deleting the queue deletes both pending actions at once, the kept one too, and hands none
    // over.
    queue.reset();
    QCOMPARE(destroyed, 2);
    QCOMPARE(handedOver.size(), 0);
    QCOMPARE(CountingAction::runs, 0);
}

void tst_ActionQueue::emergencyStopWaitsForTheRunningAction()
{
    // Cleared first so the final names hold only this test's runs.
    runLog.clear();
    QSemaphore gate;
    QSemaphore entered;
    auto *action = new RecordingAction(u"running"_qs, Base::NormalPriority, &gate, &entered);
    owner()->inqueueAction(static_cast<InteractorBase *>(action));
    // Known to run before the stop starts: it waits at the gate.
    QVERIFY(entered.tryAcquire(1, 10000));
    // The stop serves this thread's events while it waits for the worker: the
    // gate opens from inside the stop, so the stop must have waited for it.
    bool openedInsideTheStop = false;
    // A zero timer fires only while this thread serves events, which the stop does while it waits.
    QTimer::singleShot(0, this, [&] {
        openedInsideTheStop = true;
        gate.release();
    });
    QSignalSpy finished(owner(), &Interactor::Owner::workerThreadFinished);
    owner()->emergencyStop();
    QVERIFY(openedInsideTheStop);
    QCOMPARE(runLog.names(), QStringList {u"running"_qs});
    // The controller no longer runs once the stop returns; workerThreadFinished may come later, so
    // it is awaited.
    QVERIFY(!owner()->controller()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);

    // Nothing runs any more.
    owner()->inqueueAction(static_cast<InteractorBase *>(new RecordingAction(u"late"_qs)));
    // A fixed wait: proves that nothing runs once the worker stopped.
    QTest::qWait(100);
    QCOMPARE(runLog.names(), QStringList {u"running"_qs});
}

QTEST_GUILESS_MAIN(tst_ActionQueue)
#include "tst_actionqueue.moc"
