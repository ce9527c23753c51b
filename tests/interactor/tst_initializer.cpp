// The start-up stage counter: stages complete on the first emission of their
// signal only, settings-style stages run their work before completing, and
// the last completion announces the start once.
#include "initializer.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QThread>

namespace {
// Upper bound for the cross-thread wait; the wait ends as soon as the completion arrives.
constexpr int kTimeoutMs = 5000;

// A bare signal source; readyWith carries an argument to show that a stage may complete on a
// signal with parameters, whose value is ignored.
class Emitter : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void ready();
    void readyWith(int value);
};
} // namespace

class tst_Initializer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsStages();
    void stageCompletesOnFirstEmissionOnly();
    void workRunsOnceBeforeItsStageCompletes();
    void lastOfManyStagesAnnouncesOnce();
    void senderOfAnotherThreadCompletesInTheInitializersThread();
    void surplusCompletionIsIgnored();
};

void tst_Initializer::countsStages()
{
    Interactor::Initializer initializer;
    // With no stage added the initializer already counts as initialized; each stageAdded needs a
    // matching stageInitialized, and initialized fires only when the last one arrives, so two
    // added stages need two completions.
    QVERIFY(initializer.isInitialized());
    QSignalSpy initialized(&initializer, &Interactor::Initializer::initialized);
    initializer.stageAdded();
    initializer.stageAdded();
    QVERIFY(!initializer.isInitialized());
    initializer.stageInitialized();
    QCOMPARE(initialized.count(), 0);
    initializer.stageInitialized();
    QCOMPARE(initialized.count(), 1);
    QVERIFY(initializer.isInitialized());
}

void tst_Initializer::stageCompletesOnFirstEmissionOnly()
{
    Interactor::Initializer initializer;
    QSignalSpy initialized(&initializer, &Interactor::Initializer::initialized);
    Emitter first;
    Emitter second;
    initializer.addStage(&first, &Emitter::readyWith);
    initializer.addStage(&second, &Emitter::ready);

    // Repeats of a completed stage must not count for the pending one.
    emit first.readyWith(1);
    emit first.readyWith(2);
    emit first.readyWith(3);
    QCOMPARE(initialized.count(), 0);
    QVERIFY(!initializer.isInitialized());
    emit second.ready();
    QCOMPARE(initialized.count(), 1);
    // A repeat after the start was announced does not announce it again.
    emit second.ready();
    QCOMPARE(initialized.count(), 1);
}

void tst_Initializer::workRunsOnceBeforeItsStageCompletes()
{
    Interactor::Initializer initializer;
    Emitter emitter;
    QStringList order;
    connect(&initializer, &Interactor::Initializer::initialized, this,
            [&order] { order << u"initialized"_qs; });
    // Both stages wait on the same signal: the first emission completes both, running their work
    // in the order they were added and before initialized; the second emission runs nothing.
    initializer.addStage(&emitter, &Emitter::ready, [&order] { order << u"first"_qs; });
    initializer.addStage(&emitter, &Emitter::ready, [&order] { order << u"second"_qs; });

    emit emitter.ready();
    emit emitter.ready();
    QCOMPARE(order, (QStringList {u"first"_qs, u"second"_qs, u"initialized"_qs}));
}

void tst_Initializer::lastOfManyStagesAnnouncesOnce()
{
    Interactor::Initializer initializer;
    QSignalSpy initialized(&initializer, &Interactor::Initializer::initialized);
    QStringListModel model;
    Emitter settings;
    Emitter engine;
    int works = 0;
    // setStringList resets the model, so modelReset completes this stage.
    initializer.addStage(&model, &QAbstractItemModel::modelReset);
    // Twelve stages on one signal: one emission of ready completes all of them, each running its
    // work once.
    for (int stage = 0; stage < 12; ++stage)
        initializer.addStage(&settings, &Emitter::ready, [&works] { ++works; });
    initializer.addStage(&engine, &Emitter::ready);

    emit settings.ready();
    emit engine.ready();
    QCOMPARE(works, 12);
    QCOMPARE(initialized.count(), 0);
    // The model's reset completes the last of the fourteen pending stages.
    model.setStringList({u"a"_qs});
    QCOMPARE(initialized.count(), 1);
    // Signals after the start, even for stages that had work, run nothing and announce nothing.
    model.setStringList({u"b"_qs});
    emit settings.ready();
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(works, 12);
}

void tst_Initializer::senderOfAnotherThreadCompletesInTheInitializersThread()
{
    Interactor::Initializer initializer;
    QThread elsewhere;
    Emitter emitter;
    // The emitter belongs to another thread, so its signal reaches the initializer across threads;
    // the test checks that the completion is handled in the test's own thread.
    emitter.moveToThread(&elsewhere);
    elsewhere.start();
    initializer.addStage(&emitter, &Emitter::ready);

    QThread *completedIn = nullptr;
    int completions = 0;
    connect(&initializer, &Interactor::Initializer::initialized, this, [&] {
        completedIn = QThread::currentThread();
        ++completions;
    });
    // Two emissions queued before the first arrives: one completion.
    QMetaObject::invokeMethod(&emitter, [&emitter] {
        emit emitter.ready();
        emit emitter.ready();
    });
    QTRY_COMPARE_WITH_TIMEOUT(completions, 1, kTimeoutMs);
    QCOMPARE(completedIn, QThread::currentThread());
    // A fixed wait: proves that the start completes once only.
    QTest::qWait(50);
    QCOMPARE(completions, 1);
    elsewhere.quit();
    QVERIFY(elsewhere.wait(kTimeoutMs));
}

void tst_Initializer::surplusCompletionIsIgnored()
{
    Interactor::Initializer initializer;
    QSignalSpy initialized(&initializer, &Interactor::Initializer::initialized);
    // With no pending stage a completion is ignored rather than banked: the next added stage still
    // needs its own completion, after which initialized fires once.
    initializer.stageInitialized();
    QVERIFY(initializer.isInitialized());
    QCOMPARE(initialized.count(), 0);
    initializer.stageAdded();
    initializer.stageInitialized();
    QCOMPARE(initialized.count(), 1);
}

QTEST_GUILESS_MAIN(tst_Initializer)
#include "tst_initializer.moc"
