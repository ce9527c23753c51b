// The search fields' debounce: one call, with the last text, an interval
// after the last hand-over of a burst; none once the caller is gone.
#include "delayedcaller.h"
#include "manualtimer.h"

#include <QTest>

#include <memory>

namespace {
constexpr int kIntervalMs = 1000;
using std::chrono::milliseconds;
} // namespace

class tst_DelayedCaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstCallsOnceWithTheLastText();
    void handOverAfterTheCallCallsAgain_data();
    void handOverAfterTheCallCallsAgain();
    void handOverFromTheCallbackWaitsItsOwnInterval();
    void destroyedCallerNeverCalls();
    void timerEndsTheInterval();
};

void tst_DelayedCaller::burstCallsOnceWithTheLastText()
{
    ManualTimer timer;
    QStringList received;
    DelayedCaller<QString> caller(
        kIntervalMs, [&received](const QString &text) { received << text; }, timer.timer());
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")})
        caller.call(text);
    // Each hand-over started the interval again, dropping the one before.
    QCOMPARE(timer.pauses(), QList<milliseconds>(3, milliseconds(kIntervalMs)));
    QCOMPARE(timer.waiting(), 1);
    QVERIFY(received.isEmpty());
    QVERIFY(timer.runNext());
    QCOMPARE(received, QStringList {QStringLiteral("abc")});
    QVERIFY(!timer.runNext());
    QCOMPARE(received.size(), 1);
}

void tst_DelayedCaller::handOverAfterTheCallCallsAgain_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("another text") << QStringLiteral("abcd");
    // Callers that skip unchanged texts test for them themselves.
    QTest::newRow("the same text") << QStringLiteral("abc");
}

void tst_DelayedCaller::handOverAfterTheCallCallsAgain()
{
    QFETCH(QString, next);
    ManualTimer timer;
    QStringList received;
    DelayedCaller<QString> caller(
        kIntervalMs, [&received](const QString &text) { received << text; }, timer.timer());
    caller.call(QStringLiteral("abc"));
    QVERIFY(timer.runNext());
    QCOMPARE(received.size(), 1);
    caller.call(next);
    QCOMPARE(timer.waiting(), 1);
    QVERIFY(timer.runNext());
    QCOMPARE(received, QStringList({QStringLiteral("abc"), next}));
}

// A callback that hands over again (a search that asks for the next text)
// gets a call of its own, an interval later, not at once.
void tst_DelayedCaller::handOverFromTheCallbackWaitsItsOwnInterval()
{
    ManualTimer timer;
    QStringList received;
    std::unique_ptr<DelayedCaller<QString>> caller;
    caller = std::make_unique<DelayedCaller<QString>>(
        kIntervalMs,
        [&received, &caller](const QString &text) {
            received << text;
            if (received.size() == 1)
                caller->call(text + QStringLiteral("!"));
        },
        timer.timer());
    caller->call(QStringLiteral("abc"));
    QVERIFY(timer.runNext());
    QCOMPARE(received, QStringList {QStringLiteral("abc")});
    QCOMPARE(timer.waiting(), 1);
    QVERIFY(timer.runNext());
    QCOMPARE(received, QStringList({QStringLiteral("abc"), QStringLiteral("abc!")}));
    QCOMPARE(timer.waiting(), 0);
}

void tst_DelayedCaller::destroyedCallerNeverCalls()
{
    ManualTimer timer;
    int calls = 0;
    auto caller = std::make_unique<DelayedCaller<QString>>(
        kIntervalMs, [&calls](const QString &) { ++calls; }, timer.timer());
    caller->call(QStringLiteral("abc"));
    QCOMPARE(timer.waiting(), 1);
    caller.reset();
    QCOMPARE(timer.waiting(), 0);
    QVERIFY(!timer.runNext());
    QCOMPARE(calls, 0);
}

// Without a seam the product's timer ends the interval, with the last text.
void tst_DelayedCaller::timerEndsTheInterval()
{
    QStringList received;
    DelayedCaller<QString> caller(1, [&received](const QString &text) { received << text; });
    caller.call(QStringLiteral("a"));
    caller.call(QStringLiteral("ab"));
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received, QStringList {QStringLiteral("ab")});
}

QTEST_GUILESS_MAIN(tst_DelayedCaller)
#include "tst_delayedcaller.moc"
