// The rule every web action keeps, on a bare action and a bare reply: one
// outcome, whichever way the reply ends and whatever it says afterwards, an
// outcome of its own for a run that sent nothing, and the action gone after.
#include "actionqueuetesting.h"
#include "oneoutcome.h"
#include "replybase.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <utility>

using ActionQueueTesting::FacadeAction;
using Interactor::Action::OneOutcome;
using Interactor::Action::reportOneOutcome;
using JsonRpcApi::v2::ReplyBase;

namespace {

// An action as a screen makes it; the queue never runs it here.
QPointer<FacadeAction> newTestAction()
{
    return new FacadeAction([](Interactor::Interactor &) {});
}

// The action's deleteLater() has run, if it was called.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_OneOutcome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstReportAloneGoesOut();
    void runThatSentNothingEndsWithItsOwnOutcome_data();
    void runThatSentNothingEndsWithItsOwnOutcome();
    void replyEndsTheActionOnce_data();
    void replyEndsTheActionOnce();
};

void tst_OneOutcome::firstReportAloneGoesOut()
{
    QPointer<FacadeAction> action = newTestAction();
    OneOutcome outcome(action);
    // It lives on until its answer, whatever the queue does after its run.
    QVERIFY(!action->autoDelete());
    QStringList reports;
    QVERIFY(outcome.report([&reports] { reports << QStringLiteral("first"); }));
    QVERIFY(!outcome.report([&reports] { reports << QStringLiteral("second"); }));
    QVERIFY(!outcome.end());
    QCOMPARE(reports, QStringList {QStringLiteral("first")});
    QVERIFY(outcome.ended());
    // Deleted later, on its thread: the report's receivers still see it.
    QVERIFY(action);
    runDeferredDeletes();
    QVERIFY(!action);
}

void tst_OneOutcome::runThatSentNothingEndsWithItsOwnOutcome_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("endedBefore");
    QTest::addColumn<int>("unsentOutcomes");
    QTest::newRow("the facade was gone") << false << false << 1;
    QTest::newRow("sent: its replies end it") << true << false << 0;
    QTest::newRow("ended before the run finished") << false << true << 0;
}

void tst_OneOutcome::runThatSentNothingEndsWithItsOwnOutcome()
{
    QFETCH(bool, sent);
    QFETCH(bool, endedBefore);
    QFETCH(int, unsentOutcomes);
    QPointer<FacadeAction> action = newTestAction();
    int unsent = 0;
    std::unique_ptr<OneOutcome> outcome;
    outcome = std::make_unique<OneOutcome>(action, [&unsent, &outcome] {
        ++unsent;
        outcome->end();
    });
    if (sent)
        outcome->sent();
    if (endedBefore)
        outcome->end();

    emit action->actionFinished();
    emit action->actionFinished();
    QCOMPARE(unsent, unsentOutcomes);
    QCOMPARE(outcome->ended(), unsentOutcomes > 0 || endedBefore);
    runDeferredDeletes();
    QCOMPARE(action.isNull(), outcome->ended());
    delete action;
}

void tst_OneOutcome::replyEndsTheActionOnce_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("results");
    QTest::addColumn<QList<int>>("failures");
    QTest::newRow("result") << QStringLiteral("result") << 1 << QList<int>();
    QTest::newRow("the server's error")
        << QStringLiteral("error") << 0 << QList<int> {int(ConnectionErrors::UnknownError)};
    QTest::newRow("no network") << QStringLiteral("no network") << 0
                                << QList<int> {int(ConnectionErrors::NoNetworkError)};
    QTest::newRow("reply gone without a word")
        << QStringLiteral("gone") << 0 << QList<int> {int(ConnectionErrors::UnknownError)};
    QTest::newRow("nothing sent") << QStringLiteral("none") << 0
                                  << QList<int> {int(ConnectionErrors::UnknownError)};
}

void tst_OneOutcome::replyEndsTheActionOnce()
{
    QFETCH(QString, end);
    QFETCH(int, results);
    QFETCH(QList<int>, failures);
    QPointer<FacadeAction> action = newTestAction();
    auto *reply = new ReplyBase;
    int delivered = 0;
    QList<int> failed;
    reportOneOutcome(
        action.data(), end == QLatin1String("none") ? QPointer<ReplyBase>() : QPointer<ReplyBase>(reply),
        &ReplyBase::finished, [&delivered] { ++delivered; },
        [&failed](ConnectionErrors::Type type) { failed << int(type); });

    if (end == QLatin1String("result"))
        emit reply->finished();
    else if (end == QLatin1String("error"))
        emit reply->error(-32000, QStringLiteral("refused"));
    else if (end == QLatin1String("no network"))
        emit reply->networkNotAccessible();
    else if (end == QLatin1String("gone"))
        delete std::exchange(reply, nullptr);
    // Whatever the reply says afterwards is dropped.
    if (reply) {
        emit reply->finished();
        emit reply->error(-32000, QStringLiteral("late"));
        emit reply->networkNotAccessible();
        delete reply;
    }

    QCOMPARE(delivered, results);
    QCOMPARE(failed, failures);
    runDeferredDeletes();
    QVERIFY(!action);
}

QTEST_GUILESS_MAIN(tst_OneOutcome)
#include "tst_oneoutcome.moc"
