/*
 * Checks that back-key presses go to registered handlers newest first and stop at the first one
 * that accepts. It also checks that handlers leave the processor's list when destroyed, even
 * during a pass or after being registered twice. Each BackKeyHandler is built from a callback that
 * returns whether it took the key. The tests expect each handler to join
 * BackKeyProcessor::instance() when it is constructed. A last test checks that FirstStartChecker
 * reports a first start only once.
 */
#include "backkeyhandler.h"
#include "backkeyprocessor.h"
#include "firststartchecker.h"

#include <QSignalSpy>
#include <QTest>

class TestBackKeyProcessor : public QObject
{
    Q_OBJECT

private slots:
    void newestHandlerAnswersFirst_data();
    void newestHandlerAnswersFirst();
    void destroyedHandlerIsNoLongerAsked();
    void handlerRegisteredTwiceLeavesNothingBehind();
    void handlerDestroyedDuringAPassIsSkipped();
    void firstStartIsReportedOnce();
};

void TestBackKeyProcessor::newestHandlerAnswersFirst_data()
{
    // Each flag is what the handler of that letter returns, and "asked" lists, in order, the
    // letters whose callbacks ran.
    QTest::addColumn<QList<bool>>("answers"); // A, B, C
    QTest::addColumn<QString>("asked");

    QTest::newRow("C takes it") << QList<bool> {true, true, true} << QStringLiteral("C");
    QTest::newRow("C declines, B takes it") << QList<bool> {true, true, false} << QStringLiteral("CB");
    // When every handler declines, all are asked, newest (C) to oldest (A).
    QTest::newRow("nobody takes it") << QList<bool> {false, false, false} << QStringLiteral("CBA");
}

void TestBackKeyProcessor::newestHandlerAnswersFirst()
{
    QFETCH(QList<bool>, answers);
    QString asked;
    // Builds a handler whose callback appends its letter to asked and returns the row's answer;
    // asked is declared before a, b and c, so it outlives the handlers that capture it by
    // reference.
    const auto handler = [&asked](QChar name, bool answer) {
        return std::make_unique<BackKeyHandler>([&asked, name, answer] {
            asked += name;
            return answer;
        });
    };
    auto a = handler(u'A', answers.at(0));
    auto b = handler(u'B', answers.at(1));
    auto c = handler(u'C', answers.at(2));
    BackKeyProcessor::instance()->backKeyPressed();
    QTEST(asked, "asked");
}

void TestBackKeyProcessor::destroyedHandlerIsNoLongerAsked()
{
    QString asked;
    BackKeyHandler a([&asked] { return asked += u'A', true; });
    BackKeyHandler b([&asked] { return asked += u'B', true; });
    {
        BackKeyHandler c([&asked] { return asked += u'C', true; });
        // The first press reaches C, which accepts; once C leaves scope, the second press must
        // start at B.
        BackKeyProcessor::instance()->backKeyPressed();
    }
    BackKeyProcessor::instance()->backKeyPressed();
    QCOMPARE(asked, QStringLiteral("CB"));
}

void TestBackKeyProcessor::handlerRegisteredTwiceLeavesNothingBehind()
{
    const int before = BackKeyProcessor::instance()->handlerCount();
    {
        BackKeyHandler twice([] { return false; });
        BackKeyProcessor::instance()->registerHandler(&twice);
        QCOMPARE(BackKeyProcessor::instance()->handlerCount(), before + 2);
    }
    // A remaining entry would point at a destroyed handler.
    QCOMPARE(BackKeyProcessor::instance()->handlerCount(), before);
    // Pressing again would call into the destroyed handler if either of its two entries had
    // stayed.
    BackKeyProcessor::instance()->backKeyPressed();
}

void TestBackKeyProcessor::handlerDestroyedDuringAPassIsSkipped()
{
    QString asked;
    auto older = std::make_unique<BackKeyHandler>([&asked] { return asked += u'O', true; });
    BackKeyHandler newer([&asked, &older] {
        asked += u'N';
        older.reset(); // the screen closes the one below it and declines
        return false;
    });
    // N is asked first, destroys O and declines; O must then be skipped rather than called, so
    // asked ends as "N".
    BackKeyProcessor::instance()->backKeyPressed();
    QCOMPARE(asked, QStringLiteral("N"));
}

void TestBackKeyProcessor::firstStartIsReportedOnce()
{
    FirstStartChecker first;
    QSignalSpy firstSpy(&first, &FirstStartChecker::firstStart);
    first.check();
    QCOMPARE(firstSpy.count(), 1);
    // The signal carries one bool argument, which is true on the first check.
    QCOMPARE(firstSpy.at(0).at(0).toBool(), true);

    FirstStartChecker second;
    QSignalSpy secondSpy(&second, &FirstStartChecker::firstStart);
    second.check();
    // A second checker reports false, so whatever the first check records outlives its checker.
    QCOMPARE(secondSpy.at(0).at(0).toBool(), false);
}

QTEST_GUILESS_MAIN(TestBackKeyProcessor)
#include "tst_backkeyprocessor.moc"
