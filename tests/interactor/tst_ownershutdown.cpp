// The end of a process with interactor work still waiting or running: actions
// that never ran are deleted exactly once and do not run after the stop began;
// a worker still busy keeps running, and nothing it can reach is freed under
// it. Each run is a child process of its own, since the owner is a
// process-wide instance released only at exit.
#include "actionbase.h"
#include "childscenario.h"
#include "interactorowner.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>

namespace {

constexpr char kBusyScenario[] = "busyWorkerAtExit";
constexpr char kBusyMarker[] = "busy action started";
// Far beyond every stop limit of the owner; the process must end before.
constexpr int kBusyLimitMs = 60000;

// Holds the worker thread until released, which no one does.
class BusyAction : public Interactor::Action::Base
{
    Q_OBJECT

public:
    BusyAction(std::atomic<bool> *started, QSemaphore *release)
        : m_started(started)
        , m_release(release)
    { }

    void run() override
    {
        m_started->store(true);
        m_release->tryAcquire(1, kBusyLimitMs);
    }

private:
    std::atomic<bool> *m_started;
    QSemaphore *m_release;
};

constexpr char kUnrunScenario[] = "unrunActionsAtExit";

// Tells on the standard error when it runs and when it goes; the first one of
// a batch can hold the worker until released.
class TellingAction : public Interactor::Action::Base
{
    Q_OBJECT

public:
    TellingAction(const char *name, bool autoDelete, QSemaphore *hold = nullptr,
                  std::atomic<bool> *started = nullptr)
        : m_name(name)
        , m_hold(hold)
        , m_started(started)
    {
        setAutoDelete(autoDelete);
    }
    ~TellingAction() override { fprintf(stderr, "destroyed %s\n", m_name); }

    void run() override
    {
        fprintf(stderr, "ran %s\n", m_name);
        if (m_started)
            m_started->store(true);
        if (m_hold)
            m_hold->tryAcquire(1, kBusyLimitMs);
    }

private:
    const char *m_name;
    QSemaphore *m_hold;
    std::atomic<bool> *m_started;
};

// Two actions handed to the worker thread behind a busy one, two more waiting
// in the queue for the next batch, each pair with auto-delete on and off; the
// quit path stops the worker while it is busy, and the owner goes at exit.
int runUnrunScenario()
{
    static std::atomic<bool> started {false};
    static QSemaphore release;
    Interactor::Owner *owner = Interactor::Owner::instance();
    // Queued before the worker reports its start: one batch, in this order.
    owner->inqueueAction(new TellingAction("holding", true, &release, &started));
    owner->inqueueAction(new TellingAction("handed-over", true));
    owner->inqueueAction(new TellingAction("handed-over-kept", false));
    if (!QTest::qWaitFor([] { return started.load(); }, 10000))
        return 3;
    owner->inqueueAction(new TellingAction("queued", true));
    owner->inqueueAction(new TellingAction("queued-kept", false));
    // Released from inside the stop, which serves this thread's events while
    // it waits: the stop has begun by then.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { release.release(); });
    if (!owner->stopWorkerThread(std::chrono::milliseconds(kBusyLimitMs / 2)))
        return 4;
    return 0;
}

int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario == QLatin1String(kUnrunScenario))
        return runUnrunScenario();
    if (scenario != QLatin1String(kBusyScenario))
        return 2;
    // Both outlive the owner: static destruction ends the process.
    static std::atomic<bool> started {false};
    static QSemaphore release;
    Interactor::Owner *owner = Interactor::Owner::instance();
    owner->inqueueAction(new BusyAction(&started, &release));
    if (!QTest::qWaitFor([] { return started.load(); }, 10000))
        return 3;
    fprintf(stderr, "%s\n", kBusyMarker);
    // The quit path: the stop limit passes while the worker is busy.
    if (owner->stopWorkerThread(std::chrono::milliseconds(200)))
        return 4;
    return 0;
}

} // namespace

class tst_OwnerShutdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(TestEnvironment::homeIsIsolated()); }
    void actionsThatNeverRunAreDeletedOnce();
    void busyWorkerDoesNotKeepTheProcessNorCrashIt();
};

void tst_OwnerShutdown::actionsThatNeverRunAreDeletedOnce()
{
    const ChildScenario::Result child =
        ChildScenario::run(QString::fromLatin1(kUnrunScenario), {}, {}, kBusyLimitMs / 2);
    QVERIFY2(child.finished, child.standardError.constData());
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QVERIFY2(child.exitCode == 0, child.standardError.constData());
    const QList<QByteArray> lines = child.standardError.split('\n');
    QVERIFY2(lines.count("ran holding") == 1, child.standardError.constData());
    QVERIFY2(lines.count("destroyed holding") == 1, child.standardError.constData());
    for (const char *name : {"handed-over", "handed-over-kept", "queued", "queued-kept"}) {
        const QByteArray ran = QByteArray("ran ") + name;
        const QByteArray destroyed = QByteArray("destroyed ") + name;
        QVERIFY2(!lines.contains(ran), (ran + " in:\n" + child.standardError).constData());
        QVERIFY2(lines.count(destroyed) == 1,
                 (destroyed + " not once in:\n" + child.standardError).constData());
    }
}

void tst_OwnerShutdown::busyWorkerDoesNotKeepTheProcessNorCrashIt()
{
    QMap<QString, QString> environment;
#if defined(__SANITIZE_ADDRESS__)
    // The owner leaves a busy worker's thread, queue and accessor factory to
    // the operating system on purpose, so LeakSanitizer would report them and
    // put its own exit code in place of the one checked here.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
#endif
    const ChildScenario::Result child =
        ChildScenario::run(QString::fromLatin1(kBusyScenario), {}, environment, kBusyLimitMs / 2);
    QVERIFY2(child.finished, "the busy worker kept the process from ending");
    QVERIFY2(child.standardError.contains(kBusyMarker), child.standardError.constData());
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QCOMPARE(child.exitCode, 0);
    QVERIFY2(child.standardError.contains("left running"), child.standardError.constData());
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_OwnerShutdown, runScenario)
#include "tst_ownershutdown.moc"
