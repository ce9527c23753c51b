// The GUI thread's observer of the engine's calls, fed through the real
// queue and worker thread: every call signal of the engine arrives in the
// GUI thread, queued, in the order the engine emitted it, exactly once.
#include "actionqueuetesting.h"
#include "callsignalsobserver.h"
#include "callsignalsobserverconnector.h"
#include "phonethread.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace ActionQueueTesting;

namespace {

CallDescription call(const QString &id, bool incoming)
{
    return CallDescription(id, PhoneNumberString(QStringLiteral("10") + id), !incoming, false, QString(),
                           QString());
}

// Every signal of an observer as "name id", with the thread it came in.
class Heard : public QObject
{
public:
    explicit Heard(CallSignalsObserver *observer)
    {
        const auto log = [this](const QString &name) {
            return [this, name](const CallDescription &call) {
                note(name + u' ' + call.id());
            };
        };
        connect(observer, &CallSignalsObserver::callTryCalling, this, log(QStringLiteral("tryCalling")));
        connect(observer, &CallSignalsObserver::callEstablished, this, log(QStringLiteral("established")));
        connect(observer, &CallSignalsObserver::callPaused, this, log(QStringLiteral("paused")));
        connect(observer, &CallSignalsObserver::callPausedByRemote, this,
                log(QStringLiteral("pausedByRemote")));
        connect(observer, &CallSignalsObserver::callResuming, this, log(QStringLiteral("resuming")));
        connect(observer, &CallSignalsObserver::callResumed, this, log(QStringLiteral("resumed")));
        connect(observer, &CallSignalsObserver::callTerminated, this,
                [this](const CallDescription &call, const QString &dtmf, const PhoneTerminateParams &params) {
                    note(QStringLiteral("terminated %1 %2 %3").arg(call.id(), dtmf).arg(params.duration));
                });
        connect(observer, &CallSignalsObserver::callError, this,
                [this](const CallDescription &call, CallErrors::TYPE error, const QString &text) {
                    note(QStringLiteral("error %1 %2 %3").arg(call.id()).arg(int(error)).arg(text));
                });
        connect(observer, &CallSignalsObserver::callInConference, this,
                [this](const CallDescription &call, bool in) {
                    note(QStringLiteral("inConference %1 %2").arg(call.id()).arg(in));
                });
        connect(observer, &CallSignalsObserver::callStatisticsUpdated, this,
                [this](const CallDescription &call, const CallStatistics &statistics) {
                    note(QStringLiteral("statistics %1 %2").arg(call.id()).arg(double(statistics.quality)));
                });
        connect(observer, &CallSignalsObserver::firstCallStarted, this,
                log(QStringLiteral("firstCallStarted")));
        connect(observer, &CallSignalsObserver::lastCallEnded, this,
                [this] { note(QStringLiteral("lastCallEnded")); });
    }

    QStringList names;
    QList<QThread *> threads;

private:
    void note(const QString &name)
    {
        names << name;
        threads << QThread::currentThread();
    }
};

// One call's whole life and a second call's failure, as the engine reports
// them, every signal once.
void emitLifeCycle(PhoneThread &engine)
{
    const CallDescription first = call(QStringLiteral("1"), true);
    const CallDescription second = call(QStringLiteral("2"), false);
    emit engine.callTryCalling(first);
    emit engine.firstCallStarted(first);
    emit engine.callEstablished(first);
    emit engine.callTryCalling(second);
    emit engine.callPaused(first);
    emit engine.callPausedByRemote(first);
    emit engine.callError(second, CallErrors::BUSY, QStringLiteral("Busy Here"));
    emit engine.callResuming(first);
    emit engine.callResumed(first);
    emit engine.callInConference(first, true);
    emit engine.callStatisticsUpdated(first, CallStatistics(4.5f, 0, 10, 20));
    emit engine.callTerminated(first, QStringLiteral("12#"),
                               PhoneTerminateParams(7, QString(), false, false));
    emit engine.lastCallEnded();
}

const QStringList lifeCycle {
    QStringLiteral("tryCalling 1"),
    QStringLiteral("firstCallStarted 1"),
    QStringLiteral("established 1"),
    QStringLiteral("tryCalling 2"),
    QStringLiteral("paused 1"),
    QStringLiteral("pausedByRemote 1"),
    QStringLiteral("error 2 3 Busy Here"),
    QStringLiteral("resuming 1"),
    QStringLiteral("resumed 1"),
    QStringLiteral("inConference 1 1"),
    QStringLiteral("statistics 1 4.5"),
    QStringLiteral("terminated 1 12# 7"),
    QStringLiteral("lastCallEnded"),
};

} // namespace

class tst_CallSignalsObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void relaysEveryCallSignalOnceInOrder();
    void deliversLaterWhileTheGuiThreadIsBusy();
    void eventsBeforeTheConnectorRanAreNotSeen();
    void tellsIncomingCalls();
};

void tst_CallSignalsObserver::initTestCase()
{
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void tst_CallSignalsObserver::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
}

// The application's observer, asked for twice, is one object with one
// connector: each emission arrives once, in the GUI thread, in order.
void tst_CallSignalsObserver::relaysEveryCallSignalOnceInOrder()
{
    CallSignalsObserver *observer = CallSignalsObserver::instance();
    QCOMPARE(CallSignalsObserver::instance(), observer);
    QCOMPARE(observer->parent(), QCoreApplication::instance());
    QCOMPARE(int(std::size(Interactor::Action::IA_CallSignalsObserverConnector::relayedSignals)), 12);
    Heard heard(observer);

    QVERIFY(onFacade([](Interactor::Interactor &facade) { emitLifeCycle(facade.phone()); }));
    QTRY_COMPARE_WITH_TIMEOUT(heard.names.size(), lifeCycle.size(), kTimeoutMs);
    QCOMPARE(heard.names, lifeCycle);
    for (QThread *deliveredIn : std::as_const(heard.threads))
        QCOMPARE(deliveredIn, thread());
    QVERIFY(drainQueue());
    QCOMPARE(heard.names.size(), lifeCycle.size());
}

// The engine does not wait for the GUI thread: what it emitted while that
// thread was busy arrives afterwards, after everything emitted before.
void tst_CallSignalsObserver::deliversLaterWhileTheGuiThreadIsBusy()
{
    Heard heard(CallSignalsObserver::instance());
    auto emitted = std::make_shared<std::atomic_bool>(false);
    owner()->inqueueAction(new FacadeAction([emitted](Interactor::Interactor &facade) {
        emitLifeCycle(facade.phone());
        emitted->store(true);
    }));
    // Busy: no event of this thread is processed while the engine emits.
    QElapsedTimer waited;
    waited.start();
    while (!emitted->load() && waited.elapsed() < kTimeoutMs)
        QThread::msleep(5);
    QVERIFY(emitted->load());
    QVERIFY(heard.names.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(heard.names.size(), lifeCycle.size(), kTimeoutMs);
    QCOMPARE(heard.names, lifeCycle);
}

// Another observer starts hearing only once its connector has run: an event
// of a worker-thread job that was already running is not replayed.
void tst_CallSignalsObserver::eventsBeforeTheConnectorRanAreNotSeen()
{
    auto running = std::make_shared<std::atomic_bool>(false);
    auto created = std::make_shared<std::atomic_bool>(false);
    auto earlyEmitted = std::make_shared<std::atomic_bool>(false);
    owner()->inqueueAction(new FacadeAction([running, created, earlyEmitted](Interactor::Interactor &facade) {
        running->store(true);
        QElapsedTimer waited;
        waited.start();
        while (!created->load() && waited.elapsed() < kTimeoutMs)
            QThread::msleep(5);
        emit facade.phone().callTryCalling(call(QStringLiteral("early"), false));
        earlyEmitted->store(true);
    }));
    // Made while that job runs, so its connector can only come after it.
    QTRY_VERIFY_WITH_TIMEOUT(running->load(), kTimeoutMs);
    CallSignalsObserver late;
    Heard heard(&late);
    created->store(true);
    QTRY_VERIFY_WITH_TIMEOUT(earlyEmitted->load(), kTimeoutMs);

    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.phone().callTryCalling(call(QStringLiteral("late"), false));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(heard.names, QStringList {QStringLiteral("tryCalling late")}, kTimeoutMs);
}

void tst_CallSignalsObserver::tellsIncomingCalls()
{
    const CallSignalsObserver *observer = CallSignalsObserver::instance();
    QVERIFY(observer->isIncomingCall(call(QStringLiteral("1"), true)));
    QVERIFY(!observer->isIncomingCall(call(QStringLiteral("2"), false)));
}

QTEST_GUILESS_MAIN(tst_CallSignalsObserver)
#include "tst_callsignalsobserver.moc"
