/*
 * Tests how the pacer picks its period from a call count, a registering flag and the time since
 * activity was last noted. It runs on a clock the test controls. The busy period applies while any
 * call exists, while registering, or inside the activity window; otherwise the idle period
 * applies. The window's own length already counts as idle.
 */
#include "iterationpacer.h"

#include <QTest>

using std::chrono::milliseconds;

// The pacer's rules at their edges, on a clock the test moves; the engine's
// own states are tried against a registrar in tst_phonethread.
class TestIterationPacer : public QObject
{
    Q_OBJECT

private slots:
    void period_data();
    void period();
};

void TestIterationPacer::period_data()
{
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("registering");
    // -1: nothing noted since the pacer was made.
    QTest::addColumn<int>("sinceActivityMs");
    QTest::addColumn<int>("periodMs");

    const int idle = int(IterationPacer::idlePeriod.count());
    const int busy = int(IterationPacer::busyPeriod.count());
    const int window = int(IterationPacer::activityWindow.count());
    QTest::newRow("nothing ever happened") << 0 << false << -1 << idle;
    QTest::newRow("activity just noted") << 0 << false << 0 << busy;
    QTest::newRow("last moment of the window") << 0 << false << window - 1 << busy;
    // A gap of exactly one window is outside it, while window minus one is still inside.
    QTest::newRow("window over") << 0 << false << window << idle;
    QTest::newRow("a call, long quiet") << 1 << false << 100 * window << busy;
    QTest::newRow("a call, nothing noted") << 1 << false << -1 << busy;
    QTest::newRow("two calls") << 2 << false << window << busy;
    QTest::newRow("registering, long quiet") << 0 << true << 100 * window << busy;
}

void TestIterationPacer::period()
{
    QFETCH(int, calls);
    QFETCH(bool, registering);
    QFETCH(int, sinceActivityMs);
    QFETCH(int, periodMs);

    milliseconds now {50000};
    // The lambda captures now by reference, so changing now moves the pacer's clock without any
    // waiting.
    IterationPacer pacer([&now] { return now; });
    // A negative row never calls noteActivity, so the pacer has no activity time to measure from.
    if (sinceActivityMs >= 0) {
        pacer.noteActivity();
        now += milliseconds(sinceActivityMs);
    }
    QCOMPARE(int(pacer.period({calls, registering}).count()), periodMs);
}

QTEST_APPLESS_MAIN(TestIterationPacer)
#include "tst_iterationpacer.moc"
