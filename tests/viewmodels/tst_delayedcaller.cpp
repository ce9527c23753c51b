// The search fields' debounce: one call, with the last text, an interval
// after the last hand-over of a burst; none once the caller is gone.
#include "delayedcaller.h"

#include <QTest>

#include <memory>

namespace {
// Long against the gaps between hand-overs, so that a busy machine cannot
// let the interval pass between two of them.
constexpr int kIntervalMs = 1000;
constexpr int kGapMs = 100;
} // namespace

class tst_DelayedCaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstCallsOnceWithTheLastText();
    void handOverAfterTheCallCallsAgain_data();
    void handOverAfterTheCallCallsAgain();
    void destroyedCallerNeverCalls();
};

void tst_DelayedCaller::burstCallsOnceWithTheLastText()
{
    QStringList received;
    DelayedCaller<QString> caller(kIntervalMs, [&received](const QString &text) { received << text; });
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}) {
        caller.call(text);
        QTest::qWait(kGapMs);
    }
    QVERIFY(received.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList {QStringLiteral("abc")}, 5 * kIntervalMs);
    QTest::qWait(kIntervalMs + kGapMs);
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
    QStringList received;
    DelayedCaller<QString> caller(kIntervalMs, [&received](const QString &text) { received << text; });
    caller.call(QStringLiteral("abc"));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5 * kIntervalMs);
    caller.call(next);
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList({QStringLiteral("abc"), next}), 5 * kIntervalMs);
}

void tst_DelayedCaller::destroyedCallerNeverCalls()
{
    int calls = 0;
    auto caller =
        std::make_unique<DelayedCaller<QString>>(kIntervalMs, [&calls](const QString &) { ++calls; });
    caller->call(QStringLiteral("abc"));
    QTest::qWait(kGapMs);
    caller.reset();
    QTest::qWait(kIntervalMs + kGapMs);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(tst_DelayedCaller)
#include "tst_delayedcaller.moc"
