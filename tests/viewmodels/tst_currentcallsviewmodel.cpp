// The in-call view model over the application's voice lines, the lines
// driven by the call signals observer as the engine would drive it. The
// interactor queue is played by a recorder: what the screen asks for is read
// off the actions it hands over, and their answers are given by the test.
#include "acceptincall.h"
#include "actionbase.h"
#include "addtoconference.h"
#include "callerrors.h"
#include "callsignalsobserver.h"
#include "conferencetutorialviewneedtoshowsetter.h"
#include "currentcallsviewmodel.h"
#include "dialleddtmftails.h"
#include "holdresume.h"
#include "interactorowner.h"
#include "joincallstoconference.h"
#include "manualtimer.h"
#include "mute.h"
#include "registertypes.h"
#include "speaker.h"
#include "terminatecall.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using ViewModel::CurrentCalls;
using namespace Interactor::Action;

namespace {

constexpr int kTimeoutMs = 5000;

CallDescription outgoing(const QString &id)
{
    return CallDescription(id, PhoneNumberString(QStringLiteral("+7495100%1").arg(id)), true, false,
                           QString(), QString());
}

CallDescription incoming(const QString &id)
{
    return CallDescription(id, PhoneNumberString(QStringLiteral("+7495200%1").arg(id)), false, false,
                           QString(), QString());
}

QStringList ids(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

CallSignalsObserver &observer()
{
    return *CallSignalsObserver::instance();
}

// Stands in for the interactor's queue: keeps every action the screen hands
// over, so a test can read it and answer it.
class ActionRecorder : public QObject
{
public:
    explicit ActionRecorder(ViewModel::Base *viewModel)
    {
        QObject::disconnect(viewModel, nullptr, Interactor::Owner::instance(), nullptr);
        connect(viewModel, qOverload<InteractorBase *>(&ViewModel::Base::inqueueAction), this,
                [this](InteractorBase *action) { keep(action); });
        connect(viewModel, qOverload<Base *>(&ViewModel::Base::inqueueAction), this,
                [this](Base *action) { keep(action); });
    }
    ~ActionRecorder() override { qDeleteAll(actions); }

    template<typename Action> QList<Action *> all() const
    {
        QList<Action *> found;
        for (QObject *action : actions) {
            if (auto *typed = dynamic_cast<Action *>(action))
                found << typed;
        }
        return found;
    }
    template<typename Action> Action *last() const
    {
        const QList<Action *> found = all<Action>();
        return found.isEmpty() ? nullptr : found.constLast();
    }
    // The call ids of the call actions of one kind, in order.
    template<typename Action> QStringList callIds() const
    {
        QStringList ids;
        for (Action *action : all<Action>())
            ids << action->callId();
        return ids;
    }
    int count(const char *className) const
    {
        int n = 0;
        for (QObject *action : actions)
            n += action->inherits(className) ? 1 : 0;
        return n;
    }
    void clear()
    {
        qDeleteAll(actions);
        actions.clear();
    }

    QList<QObject *> actions;

private:
    void keep(QObject *action) { actions << action; }
};

// The application page's models, and the screen over them as the page sets
// it up.
struct Screen
{
    Screen()
        : allTester(models.allVoiceLinesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest)
        , queue(&viewModel)
        , freeTester(viewModel.freeVoiceLineModel(), QAbstractItemModelTester::FailureReportingMode::QtTest)
        , conferenceTester(viewModel.conferenceVoiceLineModel(),
                           QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        lines().setRemovalTimer(removals.timer());
    }

    void open() { viewModel.setVoiceLineModel(models.allVoiceLinesModel()); }
    VoiceLineModel &lines() { return *static_cast<VoiceLineModel *>(models.allVoiceLinesModel()); }
    QStringList callIdsOf(QAbstractItemModel *model) const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data(VoiceLineModel::CallIdRole).toString();
        return ids;
    }
    QStringList freeLines() const { return callIdsOf(viewModel.freeVoiceLineModel()); }
    QStringList conferenceLines() const { return callIdsOf(viewModel.conferenceVoiceLineModel()); }
    QString currentCall() const
    {
        const int row = viewModel.voiceLineCurrentIndex();
        return viewModel.freeVoiceLineModel()->index(row, 0).data(VoiceLineModel::CallIdRole).toString();
    }
    // The queued reactions to a change have run.
    static void settle() { QCoreApplication::processEvents(); }
    // The ended lines' pauses have passed: they leave their rows.
    void removeEnded()
    {
        while (removals.runNext()) { }
    }

    ManualTimer removals;
    VoiceLinesModels models;
    QAbstractItemModelTester allTester;
    CurrentCalls viewModel;
    ActionRecorder queue;
    QAbstractItemModelTester freeTester;
    QAbstractItemModelTester conferenceTester;
};

} // namespace

class tst_CurrentCallsViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void currentLineFollowsTheStates_data();
    void currentLineFollowsTheStates();
    void currentLineOperations();
    void noCurrentLine();
    void mergeAndAddMoveLinesUntilRefused();
    void conferenceCountQualityAndClock();
    void endingTheConferenceHidesTheFrameAtOnce();
    void conferenceTutorialStudiedTwice();
    void conferenceTutorialDueAfterTheCallsShows();
    void dtmfTailReachesOnlyItsOwnCall();
    void dtmfTailWaitsForAScreenOpenedByItsCall();
    void returnToCallFrameFollowsTheLines();
    void microphoneFollowsTheEngine();
    void speakerIsAskedForUntilItAgrees();
    void changeCheckedProperties();
    void callErrorsHaveTheirMessages_data();
    void callErrorsHaveTheirMessages();
};

void tst_CurrentCallsViewModel::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void tst_CurrentCallsViewModel::init()
{
    WireFrame::Dtmf::instance()->setDtmf(QString());
}

void tst_CurrentCallsViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_CurrentCallsViewModel::currentLineFollowsTheStates_data()
{
    QTest::addColumn<QList<int>>("states"); // of calls "1", "2", ... in order of arrival
    QTest::addColumn<QString>("current");
    QTest::newRow("ringing before held") << QList<int> {VoiceLine::Paused, VoiceLine::Trying} << "2";
    QTest::newRow("two talking: the earlier")
        << QList<int> {VoiceLine::Connected, VoiceLine::Connected} << "1";
    QTest::newRow("talking before held") << QList<int> {VoiceLine::Paused, VoiceLine::Connected} << "2";
    QTest::newRow("one line") << QList<int> {VoiceLine::Connected} << "1";
}

void tst_CurrentCallsViewModel::currentLineFollowsTheStates()
{
    QFETCH(QList<int>, states);
    QFETCH(QString, current);
    Screen screen;
    screen.open();
    for (int i = 0; i < states.size(); ++i) {
        const QString id = QString::number(i + 1);
        emit observer().callTryCalling(incoming(id));
        if (states.at(i) == VoiceLine::Connected || states.at(i) == VoiceLine::Paused)
            emit observer().callEstablished(incoming(id));
        if (states.at(i) == VoiceLine::Paused)
            emit observer().callPaused(incoming(id));
    }
    screen.settle();
    QCOMPARE(screen.viewModel.voiceLinesCount(), states.size());
    QCOMPARE(screen.currentCall(), current);
    QVERIFY(screen.viewModel.isCurrentLineActive());
    screen.viewModel.currentLineTerminate();
    QCOMPARE(screen.queue.callIds<IA_TerminateCall>(), QStringList {current});
    // The back key ends the current line too.
    QVERIFY(screen.viewModel.backKeyPressed());
    QCOMPARE(screen.queue.callIds<IA_TerminateCall>(), QStringList({current, current}));
}

void tst_CurrentCallsViewModel::currentLineOperations()
{
    Screen screen;
    screen.open();
    emit observer().callTryCalling(outgoing(QStringLiteral("a")));
    screen.settle();

    // Dialling: no hold, no auto-hold.
    screen.viewModel.currentLineHoldOrResume();
    screen.viewModel.currentLineAutoHold();
    QCOMPARE(screen.queue.all<IA_HoldResume>().size(), 0);

    emit observer().callEstablished(outgoing(QStringLiteral("a")));
    screen.settle();
    screen.viewModel.currentLineAutoHold();
    QCOMPARE(screen.queue.callIds<IA_HoldResume>(), QStringList {QStringLiteral("a")});
    QVERIFY(screen.lines().voiceLines().constFirst()->autoResume());
    emit observer().callPaused(outgoing(QStringLiteral("a")));
    screen.settle();
    // A held line is not held again; showing the screen resumes it once.
    screen.viewModel.currentLineAutoHold();
    QCOMPARE(screen.queue.all<IA_HoldResume>().size(), 1);
    screen.viewModel.currentLineAutoResume();
    QCOMPARE(screen.queue.callIds<IA_HoldResume>(), QStringList({QStringLiteral("a"), QStringLiteral("a")}));
    QVERIFY(!screen.lines().voiceLines().constFirst()->autoResume());
    // Nothing marked: the resume names no call.
    screen.viewModel.currentLineAutoResume();
    QCOMPARE(screen.queue.callIds<IA_HoldResume>().constLast(), QString());

    // Held for a further call that is under way: the held line keeps its
    // mark while that call rings and talks, and comes back when it ends.
    screen.viewModel.currentLineHoldOrResume();
    emit observer().callResuming(outgoing(QStringLiteral("a")));
    emit observer().callResumed(outgoing(QStringLiteral("a")));
    emit observer().callEstablished(outgoing(QStringLiteral("a")));
    screen.settle();
    screen.viewModel.currentLineAutoHold();
    emit observer().callPaused(outgoing(QStringLiteral("a")));
    emit observer().callTryCalling(outgoing(QStringLiteral("b")));
    screen.settle();
    screen.queue.clear();
    screen.viewModel.currentLineAutoResume();
    QCOMPARE(screen.queue.all<IA_HoldResume>().size(), 0);
    QVERIFY(screen.lines().voiceLines().constFirst()->autoResume());
    emit observer().callEstablished(outgoing(QStringLiteral("b")));
    screen.settle();
    screen.viewModel.currentLineAutoResume();
    QCOMPARE(screen.queue.all<IA_HoldResume>().size(), 0);
    QVERIFY(screen.lines().voiceLines().constFirst()->autoResume());
    emit observer().callTerminated(outgoing(QStringLiteral("b")), QString(), PhoneTerminateParams());
    QTRY_COMPARE_WITH_TIMEOUT(screen.queue.callIds<IA_HoldResume>(), QStringList {QStringLiteral("a")},
                              kTimeoutMs);
    QVERIFY(!screen.lines().voiceLines().constFirst()->autoResume());
    screen.removeEnded();
    QTRY_COMPARE_WITH_TIMEOUT(screen.lines().rowCount(), 1, kTimeoutMs);
    emit observer().callResuming(outgoing(QStringLiteral("a")));
    emit observer().callResumed(outgoing(QStringLiteral("a")));
    emit observer().callEstablished(outgoing(QStringLiteral("a")));
    screen.settle();

    // A marked line the user resumes by hand is done with its mark.
    screen.viewModel.currentLineAutoHold();
    emit observer().callPaused(outgoing(QStringLiteral("a")));
    screen.settle();
    QVERIFY(screen.lines().voiceLines().constFirst()->autoResume());
    emit observer().callResumed(outgoing(QStringLiteral("a")));
    screen.settle();
    QVERIFY(!screen.lines().voiceLines().constFirst()->autoResume());

    screen.queue.clear();
    screen.viewModel.currentLineHoldOrResume();
    QCOMPARE(screen.queue.callIds<IA_HoldResume>(), QStringList {QStringLiteral("a")});
    screen.viewModel.acceptIncall(QStringLiteral("a"));
    QCOMPARE(screen.queue.callIds<IA_AcceptIncall>(), QStringList {QStringLiteral("a")});
}

void tst_CurrentCallsViewModel::noCurrentLine()
{
    Screen screen;
    screen.open();
    QVERIFY(!screen.viewModel.isCurrentLineActive());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No active lines")));
    QVERIFY(screen.viewModel.backKeyPressed());
    QCOMPARE(screen.queue.all<IA_TerminateCall>().size(), 0);
    // Hidden, the screen leaves the key to the main window and its call
    // goes on.
    emit observer().callTryCalling(outgoing(QStringLiteral("h")));
    screen.settle();
    screen.viewModel.setScreenShown(false);
    QVERIFY(!screen.viewModel.backKeyPressed());
    QCOMPARE(screen.queue.all<IA_TerminateCall>().size(), 0);
    screen.viewModel.setScreenShown(true);
    QVERIFY(screen.viewModel.backKeyPressed());
    QCOMPARE(screen.queue.callIds<IA_TerminateCall>(), QStringList {QStringLiteral("h")});
    emit observer().callTerminated(outgoing(QStringLiteral("h")), QString(), PhoneTerminateParams());
    screen.removeEnded();
    QTRY_COMPARE_WITH_TIMEOUT(screen.lines().rowCount(), 0, kTimeoutMs);
    screen.queue.clear();
    // Unknown calls are neither merged nor transferred.
    screen.viewModel.mergeCalls(QStringLiteral("x"), QStringLiteral("y"));
    screen.viewModel.transferCall(QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(screen.queue.count("QObject"), 0);
}

void tst_CurrentCallsViewModel::mergeAndAddMoveLinesUntilRefused()
{
    Screen screen;
    screen.open();
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        emit observer().callTryCalling(outgoing(id));
        emit observer().callEstablished(outgoing(id));
    }
    screen.settle();
    QCOMPARE(screen.freeLines(), ids({"1", "2", "3"}));

    // One known call and one unknown: nothing moves.
    screen.viewModel.mergeCalls(QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(screen.queue.all<IA_JoinCallsToConference>().size(), 0);
    QCOMPARE(screen.freeLines().size(), 3);

    // The lines move at once; a refusal brings them back.
    screen.viewModel.mergeCalls(QStringLiteral("1"), QStringLiteral("2"));
    QCOMPARE(screen.freeLines(), ids({"3"}));
    QCOMPARE(screen.conferenceLines().size(), 2);
    emit screen.queue.last<IA_JoinCallsToConference>()->result(false);
    QCOMPARE(screen.freeLines(), ids({"1", "2", "3"}));
    QCOMPARE(screen.conferenceLines().size(), 0);

    // Accepted: the engine then reports both calls in the conference.
    screen.viewModel.mergeCalls(QStringLiteral("1"), QStringLiteral("2"));
    emit screen.queue.last<IA_JoinCallsToConference>()->result(true);
    emit observer().callInConference(outgoing(QStringLiteral("1")), true);
    emit observer().callInConference(outgoing(QStringLiteral("2")), true);
    QCOMPARE(screen.freeLines(), ids({"3"}));
    QCOMPARE(screen.conferenceLines().size(), 2);

    screen.viewModel.addToConference(QStringLiteral("3"));
    QCOMPARE(screen.conferenceLines().size(), 3);
    emit screen.queue.last<IA_AddToConference>()->result(false);
    QCOMPARE(screen.freeLines(), ids({"3"}));

    // Splitting one out makes it free before the engine answers.
    screen.viewModel.removeFromConference(QStringLiteral("2"));
    QCOMPARE(screen.freeLines(), ids({"2", "3"}));
    QCOMPARE(screen.conferenceLines(), ids({"1"}));
}

void tst_CurrentCallsViewModel::conferenceCountQualityAndClock()
{
    Screen screen;
    screen.open();
    QCOMPARE(screen.viewModel.conferenceQuality(), 0.0f);
    QSignalSpy active(&screen.viewModel, &CurrentCalls::conferenceActiveChanged);
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
        emit observer().callTryCalling(outgoing(id));
        emit observer().callEstablished(outgoing(id));
        emit observer().callInConference(outgoing(id), true);
    }
    QCOMPARE(screen.viewModel.voiceLinesInConferenceCount(), 2);
    QVERIFY(screen.viewModel.conferenceActive());
    QVERIFY(screen.viewModel.isConferenceActive());
    QCOMPARE(active.count(), 1);

    screen.settle();
    QSignalSpy linesChanged(&screen.viewModel, &CurrentCalls::voiceLinesChanged);
    QSignalSpy qualityChanged(&screen.viewModel, &CurrentCalls::conferenceQualityChanged);
    CallStatistics statistics;
    statistics.quality = 0.5f;
    emit observer().callStatisticsUpdated(outgoing(QStringLiteral("1")), statistics);
    statistics.quality = 1.0f;
    emit observer().callStatisticsUpdated(outgoing(QStringLiteral("2")), statistics);
    QCOMPARE(screen.viewModel.conferenceQuality(), 0.75f);
    QCOMPARE(qualityChanged.count(), 2);
    QCOMPARE(linesChanged.count(), 0);

    // The clock ticks in whole seconds while the conference lasts and asks
    // whether the user is still in it.
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.conferenceTime() >= 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(screen.queue.count("Interactor::Action::IA_LocalParticipantIsInConference") >= 1,
                             kTimeoutMs);

    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")})
        emit observer().callInConference(outgoing(id), false);
    QCOMPARE(screen.viewModel.voiceLinesInConferenceCount(), 0);
    QVERIFY(!screen.viewModel.conferenceActive());
    const int queries = screen.queue.count("Interactor::Action::IA_LocalParticipantIsInConference");
    QTest::qWait(1200);
    QCOMPARE(screen.queue.count("Interactor::Action::IA_LocalParticipantIsInConference"), queries);
}

void tst_CurrentCallsViewModel::endingTheConferenceHidesTheFrameAtOnce()
{
    Screen screen;
    screen.open();
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
        emit observer().callTryCalling(outgoing(id));
        emit observer().callEstablished(outgoing(id));
        emit observer().callInConference(outgoing(id), true);
    }
    screen.settle();
    QSignalSpy hidden(WireFrame::Main::instance(), &WireFrame::Main::hideReturnToCallFrame);
    QSignalSpy shown(WireFrame::Main::instance(), &WireFrame::Main::showReturnToCallFrame);
    screen.viewModel.terminateConference();
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(screen.queue.count("Interactor::Action::IA_TerminateConference"), 1);
    QCOMPARE(screen.freeLines(), QStringList());
    // The lines' own updates while the engine ends them do not bring the
    // frame back: there is nothing to return to.
    screen.settle();
    QCOMPARE(shown.count(), 0);
    emit observer().callStatisticsUpdated(outgoing(QStringLiteral("1")), CallStatistics());
    emit observer().callPaused(outgoing(QStringLiteral("2")));
    screen.settle();
    QCOMPARE(shown.count(), 0);
}

void tst_CurrentCallsViewModel::conferenceTutorialStudiedTwice()
{
    Screen screen;
    screen.open();
    // The setting's answer that the tutorial is due, as the requester the
    // view model queued when it was made would give it.
    QVERIFY(QMetaObject::invokeMethod(&screen.viewModel, "armConferenceTutorial"));
    QSignalSpy visible(&screen.viewModel, &CurrentCalls::conferenceTutorialVisibleChanged);
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
        emit observer().callTryCalling(outgoing(id));
        emit observer().callEstablished(outgoing(id));
    }
    screen.settle();
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.conferenceTutorialVisible(), kTimeoutMs);

    // Two quick "Got it": the second, before the first is done, does nothing.
    emit screen.viewModel.conferenceTutorialStudied();
    emit screen.viewModel.conferenceTutorialStudied();
    screen.settle();
    QCOMPARE(screen.queue.all<IA_ConferenceTutorialViewNeedToShowSetter>().size(), 1);
    emit screen.viewModel.conferenceTutorialStudied();
    QCOMPARE(screen.queue.all<IA_ConferenceTutorialViewNeedToShowSetter>().size(), 1);
    // Studied: the watch is off.
    visible.clear();
    emit observer().callTryCalling(outgoing(QStringLiteral("3")));
    screen.settle();
    QCOMPARE(visible.count(), 0);
}

// The setting's answer may come when both calls are up already.
void tst_CurrentCallsViewModel::conferenceTutorialDueAfterTheCallsShows()
{
    Screen screen;
    screen.open();
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
        emit observer().callTryCalling(outgoing(id));
        emit observer().callEstablished(outgoing(id));
    }
    screen.settle();
    QCOMPARE(screen.models.allVoiceLinesModel()->rowCount(), 2);
    QVERIFY(!screen.viewModel.conferenceTutorialVisible());
    QVERIFY(QMetaObject::invokeMethod(&screen.viewModel, "armConferenceTutorial"));
    QVERIFY(screen.viewModel.conferenceTutorialVisible());
}

void tst_CurrentCallsViewModel::dtmfTailReachesOnlyItsOwnCall()
{
    Screen screen;
    screen.open();
    WireFrame::Dtmf &router = *WireFrame::Dtmf::instance();
    DialledDtmfTails &tails = *DialledDtmfTails::instance();

    // A tail whose call failed is gone with it.
    tails.expect(outgoing(QStringLiteral("1")).number(), QStringLiteral("99"));
    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    QCOMPARE(router.dtmf(), QString());
    emit observer().callError(outgoing(QStringLiteral("1")), CallErrors::BUSY, QString());
    QCOMPARE(router.takeForCall(QStringLiteral("1")), QString());

    // A call that never started (the facade refused it) leaves nothing for
    // the next one, not even one to the same number; nor does a redial of
    // the number without a tail.
    tails.expect(outgoing(QStringLiteral("2")).number(), QStringLiteral("77"));
    tails.dropWaiting();
    tails.expect(outgoing(QStringLiteral("3")).number(), QStringLiteral("88"));
    tails.expect(outgoing(QStringLiteral("3")).number(), QString());
    QCOMPARE(tails.waitingCount(), 1);
    emit observer().callTryCalling(outgoing(QStringLiteral("2")));
    emit observer().callTryCalling(outgoing(QStringLiteral("3")));
    QCOMPARE(router.takeForCall(QStringLiteral("2")), QString());
    QCOMPARE(router.takeForCall(QStringLiteral("3")), QString());
    emit observer().callTerminated(outgoing(QStringLiteral("2")), QString(), PhoneTerminateParams());
    emit observer().callTerminated(outgoing(QStringLiteral("3")), QString(), PhoneTerminateParams());
    screen.removeEnded();
    QTRY_COMPARE_WITH_TIMEOUT(screen.models.allVoiceLinesModel()->rowCount(), 0, kTimeoutMs);

    // Its own call gets it, a key at a time, the first at once; a comma in
    // the tail is a pause of its own, never a key; only once.
    tails.expect(outgoing(QStringLiteral("4")).number(), QStringLiteral("1,23"));
    emit observer().callTryCalling(outgoing(QStringLiteral("4")));
    emit observer().callEstablished(outgoing(QStringLiteral("4")));
    screen.settle();
    QCOMPARE(screen.currentCall(), QStringLiteral("4"));
    // Every value the keys went through, as they went: none is missed
    // however the timers bunch up on a loaded machine.
    QStringList dtmfValues;
    connect(&screen.viewModel, &CurrentCalls::dtmfChanged, this,
            [&] { dtmfValues << screen.viewModel.dtmf(); });
    ManualTimer keyPauses;
    screen.viewModel.setPauseTimer(keyPauses.timer());
    screen.viewModel.sendDtmfs();
    QCOMPARE(screen.viewModel.dtmf(), QStringLiteral("1"));
    // The comma took its own slot: the keys after it wait two and three
    // intervals, in order.
    using std::chrono::milliseconds;
    QCOMPARE(keyPauses.pauses(), (QList<milliseconds> {milliseconds(2 * 500), milliseconds(3 * 500)}));
    QVERIFY(keyPauses.runNext());
    QCOMPARE(screen.viewModel.dtmf(), QStringLiteral("12"));
    QVERIFY(keyPauses.runNext());
    QCOMPARE(dtmfValues, (QStringList {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")}));
    QCOMPARE(screen.queue.count("Interactor::Action::IA_DtmfSender"), 3);
    // Sent once: the tail is gone, nothing more is timed.
    screen.viewModel.sendDtmfs();
    QCOMPARE(keyPauses.pauses().size(), 2);
    QCOMPARE(keyPauses.waiting(), 0);
    QCOMPARE(screen.queue.count("Interactor::Action::IA_DtmfSender"), 3);

    // A key typed on the pad goes out at once.
    screen.viewModel.sendDtmf(QStringLiteral("#"));
    QCOMPARE(screen.viewModel.dtmf(), QStringLiteral("123#"));
    QCOMPARE(screen.queue.count("Interactor::Action::IA_DtmfSender"), 4);
}

// The screen is made by the first line of a call: the tail dialled for that
// call is bound to it already, whenever the screen comes.
void tst_CurrentCallsViewModel::dtmfTailWaitsForAScreenOpenedByItsCall()
{
    VoiceLinesModels models;
    DialledDtmfTails::instance()->expect(outgoing(QStringLiteral("out")).number(), QStringLiteral("5"));
    emit observer().callTryCalling(incoming(QStringLiteral("in")));
    emit observer().callTryCalling(outgoing(QStringLiteral("out")));
    CurrentCalls viewModel;
    ActionRecorder queue(&viewModel);
    viewModel.setVoiceLineModel(models.allVoiceLinesModel());
    QCOMPARE(WireFrame::Dtmf::instance()->dtmf(), QString());
    QCOMPARE(WireFrame::Dtmf::instance()->takeForCall(QStringLiteral("out")), QStringLiteral("5"));
    QCOMPARE(WireFrame::Dtmf::instance()->takeForCall(QStringLiteral("in")), QString());
}

void tst_CurrentCallsViewModel::returnToCallFrameFollowsTheLines()
{
    QSignalSpy shown(WireFrame::Main::instance(), &WireFrame::Main::showReturnToCallFrame);
    QSignalSpy hidden(WireFrame::Main::instance(), &WireFrame::Main::hideReturnToCallFrame);
    QSignalSpy contacts(WireFrame::Main::instance(), &WireFrame::Main::showContactsTab);
    {
        Screen screen;
        screen.open();
        emit observer().callTryCalling(outgoing(QStringLiteral("1")));
        screen.settle();
        QVERIFY(shown.count() >= 1);
        emit screen.viewModel.addLineClicked();
        QCOMPARE(contacts.count(), 1);
        emit observer().callTerminated(outgoing(QStringLiteral("1")), QString(), PhoneTerminateParams());
        // Ended lines leave their rows a while later.
        QCOMPARE(screen.viewModel.voiceLinesCount(), 1);
        screen.removeEnded();
        QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 0, kTimeoutMs);
        QVERIFY(hidden.count() >= 1);
        hidden.clear();
    }
    // The screen's end hides the frame as well.
    QCOMPARE(hidden.count(), 1);
}

void tst_CurrentCallsViewModel::microphoneFollowsTheEngine()
{
    auto viewModel = std::make_unique<CurrentCalls>();
    ActionRecorder queue(viewModel.get());
    QSignalSpy muted(viewModel.get(), &CurrentCalls::microphoneMutedChanged);
    viewModel->muteMicrophone(true);
    QVERIFY(queue.last<IA_Mute>());
    QCOMPARE(queue.count("Interactor::Action::IA_SendSimpleEvent"), 1);
    emit queue.last<IA_Mute>()->result(true);
    QVERIFY(viewModel->microphoneMuted());
    QCOMPARE(muted.count(), 1);
    // Every call event asks again.
    emit observer().callEstablished(outgoing(QStringLiteral("m")));
    QCOMPARE(queue.all<IA_Mute>().size(), 2);
    emit queue.last<IA_Mute>()->result(false);
    QVERIFY(!viewModel->microphoneMuted());
}

void tst_CurrentCallsViewModel::speakerIsAskedForUntilItAgrees()
{
    CurrentCalls viewModel;
    ManualTimer recheck;
    viewModel.setPauseTimer(recheck.timer());
    ActionRecorder queue(&viewModel);
    viewModel.enableSpeaker(true);
    QVERIFY(viewModel.speakerEnabled());
    QCOMPARE(queue.all<IA_Speaker>().size(), 1);
    IA_Speaker *first = queue.last<IA_Speaker>();

    // The device says no: asked again at once, and its state read again a
    // while later.
    emit first->result(false);
    QCOMPARE(queue.all<IA_Speaker>().size(), 2);
    QCOMPARE(recheck.pauses(), QList<std::chrono::milliseconds> {std::chrono::milliseconds(500)});
    QVERIFY(recheck.runNext());
    QCOMPARE(queue.all<IA_Speaker>().size(), 3);
    QVERIFY(viewModel.speakerEnabled());

    // A newer wish makes older answers count for nothing: nothing is asked
    // or timed for them.
    viewModel.enableSpeaker(false);
    const int asked = int(queue.all<IA_Speaker>().size());
    emit queue.all<IA_Speaker>().at(2)->result(true);
    QCOMPARE(queue.all<IA_Speaker>().size(), asked);
    emit queue.last<IA_Speaker>()->result(false);
    QCOMPARE(queue.all<IA_Speaker>().size(), asked);
    QCOMPARE(recheck.pauses().size(), 1);
    QCOMPARE(recheck.waiting(), 0);
    QVERIFY(!viewModel.speakerEnabled());
}

void tst_CurrentCallsViewModel::changeCheckedProperties()
{
    Screen screen;
    QSignalSpy modelChanged(&screen.viewModel, &CurrentCalls::voiceLineModelChanged);
    QSignalSpy activeChanged(&screen.viewModel, &CurrentCalls::conferenceActiveChanged);
    screen.open();
    screen.open();
    QCOMPARE(modelChanged.count(), 1);
    screen.viewModel.setConferenceActive(false);
    QCOMPARE(activeChanged.count(), 0);
    screen.viewModel.setConferenceActive(true);
    screen.viewModel.setConferenceActive(true);
    QCOMPARE(activeChanged.count(), 1);
    QCOMPARE(activeChanged.last().first().toBool(), true);
    QVERIFY(screen.viewModel.conferenceActive());
    screen.viewModel.setConferenceActive(false);
    screen.viewModel.setConferenceActive(false);
    QCOMPARE(activeChanged.count(), 2);
    QCOMPARE(activeChanged.last().first().toBool(), false);
    QVERIFY(!screen.viewModel.conferenceActive());
    QVERIFY(screen.viewModel.swapEnabled());
    QCOMPARE(screen.viewModel.conferenceTime(), 0);
}

void tst_CurrentCallsViewModel::callErrorsHaveTheirMessages_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("busy") << int(CallErrors::BUSY) << "The number is busy";
    QTest::newRow("not available") << int(CallErrors::NOT_AVAILABLE) << "The subscriber is not available";
    QTest::newRow("480") << int(CallErrors::TEMPORARILY_UNAVAILABLE)
                         << "The subscriber is temporarily unavailable";
    QTest::newRow("403") << int(CallErrors::FORBIDDEN) << "Calls to this number are not allowed";
    QTest::newRow("unknown") << int(CallErrors::UNKNOWN) << "The call could not be completed";
    QTest::newRow("out of range") << 99 << "The call could not be completed";
    QTest::newRow("none") << int(CallErrors::NO_ERRORS) << "";
}

void tst_CurrentCallsViewModel::callErrorsHaveTheirMessages()
{
    QFETCH(int, error);
    CurrentCalls viewModel;
    QTEST(viewModel.callErrorText(error), "text");
}

QTEST_GUILESS_MAIN(tst_CurrentCallsViewModel)
#include "tst_currentcallsviewmodel.moc"
