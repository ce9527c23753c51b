// The delayed retries of the account controller: run once after the delay,
// at once on a return after long inactivity, never once their owner is gone.
#include "delayedaction.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Announces activity as the product's application object does.
class ActivityApplication : public QCoreApplication
{
    Q_OBJECT

public:
    using QCoreApplication::QCoreApplication;

Q_SIGNALS:
    void applicationIsActive(qlonglong msecsAfterLastActive);
};

ActivityApplication *application()
{
    return static_cast<ActivityApplication *>(QCoreApplication::instance());
}
} // namespace

class tst_DelayedAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheDelay();
    void returnAfterInactivity_data();
    void returnAfterInactivity();
    void goneWithItsOwner();
};

void tst_DelayedAction::runsOnceAfterTheDelay()
{
    QObject owner;
    int runs = 0;
    const QPointer<DelayedAction> action = new DelayedAction([&runs] { ++runs; }, 50, -1, &owner);
    QCOMPARE(runs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(action.isNull(), 5000);
    // Activity does not wake an action that did not ask for it.
    QObject other;
    int otherRuns = 0;
    new DelayedAction([&otherRuns] { ++otherRuns; }, 60000, -1, &other);
    emit application()->applicationIsActive(600000);
    QCOMPARE(otherRuns, 0);
}

void tst_DelayedAction::returnAfterInactivity_data()
{
    QTest::addColumn<qlonglong>("inactiveMs");
    QTest::addColumn<int>("expectedRuns");
    QTest::newRow("60 s") << qlonglong(60000) << 1;
    QTest::newRow("59.999 s") << qlonglong(59999) << 0;
}

void tst_DelayedAction::returnAfterInactivity()
{
    QFETCH(qlonglong, inactiveMs);
    QFETCH(int, expectedRuns);
    QObject owner;
    int runs = 0;
    new DelayedAction([&runs] { ++runs; }, 300000, 60000, &owner);
    emit application()->applicationIsActive(inactiveMs);
    QCOMPARE(runs, expectedRuns);
    // Once run, the action is spent: a second return does not repeat it.
    emit application()->applicationIsActive(inactiveMs);
    QCOMPARE(runs, expectedRuns);
}

void tst_DelayedAction::goneWithItsOwner()
{
    int runs = 0;
    {
        QObject owner;
        new DelayedAction([&runs] { ++runs; }, 20, 60000, &owner);
    }
    // A timer twice as long, started after the action's, fires after it
    // would have: the action's delay has passed by then.
    bool later = false;
    QTimer::singleShot(40, Qt::PreciseTimer, this, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(runs, 0);
    emit application()->applicationIsActive(600000);
    QCOMPARE(runs, 0);
}

int main(int argc, char **argv)
{
    ActivityApplication app(argc, argv);
    tst_DelayedAction test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_delayedaction.moc"
