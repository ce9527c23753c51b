// The end of a process whose interactor worker is still busy: the owner goes
// at exit, the worker keeps running, and nothing the worker can reach is freed
// under it. Each run is a child process of its own, since the owner is a
// process-wide instance released only at exit.
#include "actionbase.h"
#include "childscenario.h"
#include "interactorowner.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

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

int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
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
    void busyWorkerDoesNotKeepTheProcessNorCrashIt();
};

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
