// The in-call screen's view model driving real calls: a kamailio registrar
// with digest authentication, peer SIP cores and sipp servers. The facade
// runs on the interactor's worker thread as in the program; the screen sits
// over the application's voice lines in this (the GUI) thread, and every
// control is used through the view model only.
#include "accountcontroller.h"
#include "callactiontesting.h"
#include "callsignalsobserver.h"
#include "currentcallsviewmodel.h"
#include "dialleddtmftails.h"
#include "facadeonrig.h"
#include "makecall.h"
#include "manualtimer.h"
#include "owncallguard.h"
#include "peerwaits.h"
#include "phonethread.h"
#include "sipprig.h"
#include "terminatecall.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CallActionTesting;
using namespace Interactor::Action;
using PeerWaits::ended;
using PeerWaits::hearTones;
using PeerWaits::runs;
using ViewModel::CurrentCalls;

namespace {

constexpr int kTimeoutMs = 10000;

// The application page's models and the screen over them, as the page
// makes it. The product's pauses are the case's: an ended line leaves its
// row, and a dialled tail's next key goes, when the case says so.
struct Screen
{
    Screen()
    {
        static_cast<VoiceLineModel &>(all()).setRemovalTimer(removals.timer());
        viewModel.setPauseTimer(pauses.timer());
        viewModel.setVoiceLineModel(models.allVoiceLinesModel());
    }

    QAbstractItemModel &all() { return *models.allVoiceLinesModel(); }
    int stateOf(const QString &callId)
    {
        for (int row = 0; row < all().rowCount(); ++row) {
            const QModelIndex line = all().index(row, 0);
            if (line.data(VoiceLineModel::CallIdRole).toString() == callId)
                return line.data(VoiceLineModel::StateRole).toInt();
        }
        return -1;
    }
    bool hasLineIn(const QString &callId, VoiceLine::State state) { return stateOf(callId) == state; }
    int errorOf(int row) { return all().index(row, 0).data(VoiceLineModel::CallErrorRole).toInt(); }
    QString newestCall(int count)
    {
        if (!QTest::qWaitFor([this, count] { return all().rowCount() == count; }, kTimeoutMs))
            return {};
        return all().index(count - 1, 0).data(VoiceLineModel::CallIdRole).toString();
    }
    QString currentCall() const
    {
        const int row = viewModel.voiceLineCurrentIndex();
        return viewModel.freeVoiceLineModel()->index(row, 0).data(VoiceLineModel::CallIdRole).toString();
    }
    static bool settled() { return drainQueue() && drainQueue() && drainQueue(); }
    // True once every line has ended and left its row: each ended line's
    // pause passes as soon as it has been asked for.
    bool endedLinesLeave()
    {
        return QTest::qWaitFor(
            [this] {
                while (removals.runNext()) { }
                return all().rowCount() == 0;
            },
            kTimeoutMs);
    }

    // Outlive the models and the screen, whose pending ends they hold.
    ManualTimer removals;
    ManualTimer pauses;
    VoiceLinesModels models;
    CurrentCalls viewModel;
};

} // namespace

class tst_CurrentCallsOnRig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void holdResumeAndDigitsReachThePeer();
    void dialledTailsReachThePeerWithTheirPauses_data();
    void dialledTailsReachThePeerWithTheirPauses();
    void failedCallLeavesNoTailForTheNext();
    void lineHeldForAnotherCallComesBackWhenItEnds();
    void transferHandsThePeerToAThird_data();
    void transferHandsThePeerToAThird();
    void threePartyConferenceBuiltAndEnded();
    void failedCallEndsTheScreenWithItsMessage_data();
    void failedCallEndsTheScreenWithItsMessage();

private:
    // Registers the peers a case calls.
    bool startPeers();
    QString callPeer(Screen &screen, SipTestCore &peer, const QString &user);

    FacadeOnRig m_rig;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
};

void tst_CurrentCallsOnRig::initTestCase()
{
    QVERIFY(m_rig.start(QStringLiteral("alice")));
}

void tst_CurrentCallsOnRig::init()
{
    WireFrame::Dtmf::instance()->setDtmf(QString());
}

// The peers a case calls, registered afresh for it; a case that calls none
// starts without them.
bool tst_CurrentCallsOnRig::startPeers()
{
    // Each listens for the tone the other plays.
    m_bob = m_rig.peer(QStringLiteral("bob"), 900, 1300);
    m_carol = m_rig.peer(QStringLiteral("carol"), 1300, 900);
    return m_bob && m_carol;
}

void tst_CurrentCallsOnRig::cleanup()
{
    const bool callsEnded = FacadeOnRig::endEngineCalls();
    m_bob.reset();
    m_carol.reset();
    QVERIFY(callsEnded);
}

void tst_CurrentCallsOnRig::cleanupTestCase()
{
    m_rig.stop();
}

QString tst_CurrentCallsOnRig::callPeer(Screen &screen, SipTestCore &peer, const QString &user)
{
    const int before = screen.all().rowCount();
    if (!deliver(new IA_MakeCall(user, {QStringLiteral("key_enter")})))
        return {};
    const QString callId = screen.newestCall(before + 1);
    if (callId.isEmpty() || !runs(peer))
        return {};
    if (!QTest::qWaitFor([&] { return screen.hasLineIn(callId, VoiceLine::Connected); }, kTimeoutMs))
        return {};
    return callId;
}

// The tail dialled with the number reaches the call it was dialled for;
// keys typed on the pad follow; hold and resume are seen by the peer.
void tst_CurrentCallsOnRig::holdResumeAndDigitsReachThePeer()
{
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    DialledDtmfTails::instance()->expect(QStringLiteral("bob"), QStringLiteral("12"));
    const QString call = callPeer(screen, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(screen.currentCall(), call, kTimeoutMs);

    // The first key goes at once, the second after its pause.
    screen.viewModel.sendDtmfs();
    QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), QStringLiteral("1"), kTimeoutMs);
    QCOMPARE(screen.pauses.waiting(), 1);
    QVERIFY(screen.pauses.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), QStringLiteral("12"), kTimeoutMs);
    screen.viewModel.sendDtmf(QStringLiteral("#"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), QStringLiteral("12#"), kTimeoutMs);
    // Sent once only: the tail is gone, so no key goes now or is timed for later.
    screen.viewModel.sendDtmfs();
    QCOMPARE(screen.viewModel.dtmf(), QStringLiteral("12#"));
    QCOMPARE(screen.pauses.pauses().size(), 1);
    QCOMPARE(screen.pauses.waiting(), 0);
    QCOMPARE(m_bob->receivedDtmf(), QStringLiteral("12#"));

    screen.viewModel.currentLineHoldOrResume();
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(call, VoiceLine::Paused), kTimeoutMs);
    screen.viewModel.currentLineHoldOrResume();
    QVERIFY(runs(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(call, VoiceLine::Connected), kTimeoutMs);

    screen.viewModel.muteMicrophone(true);
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.microphoneMuted(), kTimeoutMs);
    screen.viewModel.muteMicrophone(false);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.viewModel.microphoneMuted(), kTimeoutMs);

    QSignalSpy hidden(WireFrame::Main::instance(), &WireFrame::Main::hideReturnToCallFrame);
    screen.viewModel.currentLineTerminate();
    QVERIFY(ended(*m_bob));
    QVERIFY(screen.endedLinesLeave());
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 0, kTimeoutMs);
    QVERIFY(hidden.count() >= 1);
}

void tst_CurrentCallsOnRig::dialledTailsReachThePeerWithTheirPauses_data()
{
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<QString>("heard");
    // The pause between two keys, in 500 ms slots: a comma in the tail is a
    // slot of its own.
    QTest::addColumn<QList<int>>("slotsBetween");
    QTest::newRow("one group") << QStringLiteral("bob,123") << QStringLiteral("123") << QList<int> {1, 1};
    QTest::newRow("two groups: a pause between")
        << QStringLiteral("bob,4,5") << QStringLiteral("45") << QList<int> {2};
    QTest::newRow("two commas: a longer pause")
        << QStringLiteral("bob,1,,2#") << QStringLiteral("12#") << QList<int> {3, 1};
    QTest::newRow("signs") << QStringLiteral("bob,*0#") << QStringLiteral("*0#") << QList<int> {1, 1};
    QTest::newRow("no tail") << QStringLiteral("bob") << QString() << QList<int>();
}

// Dialled as a screen dials (the tail announced, then waiting for its own
// call), sent as the in-call page sends it once the line has connected.
void tst_CurrentCallsOnRig::dialledTailsReachThePeerWithTheirPauses()
{
    QFETCH(QString, dialled);
    QFETCH(QString, heard);
    QFETCH(QList<int>, slotsBetween);
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    ViewModel::OwnCallGuard::dial(&screen.viewModel, dialled, {QStringLiteral("key_enter")}, {});
    const QString call = screen.newestCall(1);
    QVERIFY(!call.isEmpty());
    QVERIFY(runs(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(call, VoiceLine::Connected), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(screen.currentCall(), call, kTimeoutMs);
    QCOMPARE(m_bob->receivedDtmf(), QString());

    // Each later key is timed from the first, at once; its pause passes
    // only once the peer has heard every key before it, so keys that came
    // bunched or out of order would show.
    screen.viewModel.sendDtmfs();
    QList<std::chrono::milliseconds> pauses;
    int fromFirst = 0;
    for (const int between : slotsBetween) {
        fromFirst += between;
        pauses << std::chrono::milliseconds(fromFirst * 500);
    }
    QCOMPARE(screen.pauses.pauses(), pauses);
    for (int key = 1; key <= heard.size(); ++key) {
        QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), heard.left(key), kTimeoutMs);
        QCOMPARE(screen.pauses.runNext(), key < heard.size());
    }
    // Each key went once: nothing more is sent or timed.
    QCOMPARE(screen.viewModel.dtmf(), heard);
    QCOMPARE(screen.pauses.waiting(), 0);
    QCOMPARE(m_bob->receivedDtmf(), heard);
    screen.viewModel.currentLineTerminate();
    QVERIFY(ended(*m_bob));
}

void tst_CurrentCallsOnRig::failedCallLeavesNoTailForTheNext()
{
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    // Nobody is registered as ghost: the call fails, its tail with it.
    QSignalSpy failed(CallSignalsObserver::instance(), &CallSignalsObserver::callError);
    ViewModel::OwnCallGuard::dial(&screen.viewModel, QStringLiteral("ghost,99"),
                                  {QStringLiteral("key_enter")}, {});
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kTimeoutMs);
    QCOMPARE(DialledDtmfTails::instance()->waitingCount(), 0);

    // The next call, dialled without a tail by a road that announces none.
    const QString call = callPeer(screen, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(screen.currentCall(), call, kTimeoutMs);
    // No key goes now or is timed for later.
    screen.viewModel.sendDtmfs();
    QCOMPARE(screen.viewModel.dtmf(), QString());
    QVERIFY(screen.pauses.pauses().isEmpty());
    QCOMPARE(m_bob->receivedDtmf(), QString());
    screen.viewModel.currentLineTerminate();
    QVERIFY(ended(*m_bob));
}

// Hold A for a further call, call B, B ends: A is resumed.
void tst_CurrentCallsOnRig::lineHeldForAnotherCallComesBackWhenItEnds()
{
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    const QString toBob = callPeer(screen, *m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(screen.currentCall(), toBob, kTimeoutMs);
    // The add-call control.
    screen.viewModel.currentLineAutoHold();
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(toBob, VoiceLine::Paused), kTimeoutMs);

    const QString toCarol = callPeer(screen, *m_carol, QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());
    // The page shows again over the new call: the held line keeps waiting.
    // Nothing is asked of the engine, and what it was asked before has run
    // and reported.
    QSignalSpy asked(&screen.viewModel, qOverload<InteractorBase *>(&CurrentCalls::inqueueAction));
    screen.viewModel.currentLineAutoResume();
    QCOMPARE(asked.count(), 0);
    QVERIFY(drainQueue());
    QCOMPARE(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote));
    QVERIFY(screen.hasLineIn(toBob, VoiceLine::Paused));

    m_carol->terminate();
    QVERIFY(ended(*m_carol));
    QVERIFY(runs(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(toBob, VoiceLine::Connected), kTimeoutMs);
    screen.viewModel.currentLineTerminate();
    QVERIFY(ended(*m_bob));
}

void tst_CurrentCallsOnRig::transferHandsThePeerToAThird_data()
{
    QTest::addColumn<bool>("attended");
    QTest::newRow("blind") << false;
    QTest::newRow("attended") << true;
}

void tst_CurrentCallsOnRig::transferHandsThePeerToAThird()
{
    QFETCH(bool, attended);
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    const QString toBob = callPeer(screen, *m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    if (attended) {
        // The second call as the add-line control makes it: the first line
        // is held and marked for resumption.
        screen.viewModel.currentLineAutoHold();
        QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(toBob, VoiceLine::Paused), kTimeoutMs);
        const QString toCarol = callPeer(screen, *m_carol, QStringLiteral("carol"));
        QVERIFY(!toCarol.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 2, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(screen.currentCall(), toCarol, kTimeoutMs);
        screen.viewModel.transferCall(toBob, toCarol);
    } else {
        screen.viewModel.transferCallToNumber(toBob, QStringLiteral("carol"));
    }

    QTRY_VERIFY_WITH_TIMEOUT(
        m_carol->callStates().count(LinphoneCallStateIncomingReceived) == (attended ? 2 : 1), kTimeoutMs);
    QVERIFY(runs(*m_bob));
    QVERIFY(runs(*m_carol));
    QVERIFY(screen.endedLinesLeave());
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 0, kTimeoutMs);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
    QVERIFY(hearTones({m_bob.get(), m_carol.get()}, 0.8, kTimeoutMs));
    m_bob->terminate();
    QVERIFY(ended(*m_carol));
}

void tst_CurrentCallsOnRig::threePartyConferenceBuiltAndEnded()
{
    QVERIFY(startPeers());
    Screen screen;
    QVERIFY(screen.settled());
    const QString toBob = callPeer(screen, *m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    const QString toCarol = callPeer(screen, *m_carol, QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 2, kTimeoutMs);

    screen.viewModel.mergeCalls(toBob, toCarol);
    // The lines leave the free list at once and stay in the conference.
    QCOMPARE(screen.viewModel.freeVoiceLineModel()->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesInConferenceCount(), 2, kTimeoutMs);
    QVERIFY(screen.viewModel.conferenceActive());
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.localParticipantIsInConference(), kTimeoutMs);
    QVERIFY(runs(*m_bob));
    QVERIFY(runs(*m_carol));
    // Each peer hears the other through the conference.
    QVERIFY(hearTones({m_bob.get(), m_carol.get()}, 0.5, kTimeoutMs));
    // Counted meanwhile: the conference has run for over a second of sound.
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.conferenceTime() >= 1, kTimeoutMs);

    // Stepping out and back in.
    screen.viewModel.localParticipantLeaveConference();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.viewModel.localParticipantIsInConference(), kTimeoutMs);
    screen.viewModel.localParticipantEnterToConference();
    QTRY_VERIFY_WITH_TIMEOUT(screen.viewModel.localParticipantIsInConference(), kTimeoutMs);

    QSignalSpy hidden(WireFrame::Main::instance(), &WireFrame::Main::hideReturnToCallFrame);
    screen.viewModel.terminateConference();
    QCOMPARE(hidden.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateReleased), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_carol->lastCallState()), int(LinphoneCallStateReleased), kTimeoutMs);
    QVERIFY(screen.endedLinesLeave());
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 0, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.viewModel.conferenceActive(), kTimeoutMs);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
}

void tst_CurrentCallsOnRig::failedCallEndsTheScreenWithItsMessage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    QTest::newRow("486 busy") << QStringLiteral("486") << QStringLiteral("Busy Here")
                              << QStringLiteral("The number is busy");
    QTest::newRow("480 not available") << QStringLiteral("480") << QStringLiteral("Temporarily Unavailable")
                                       << QStringLiteral("The subscriber is temporarily unavailable");
    QTest::newRow("403 forbidden") << QStringLiteral("403") << QStringLiteral("Forbidden")
                                   << QStringLiteral("Calls to this number are not allowed");
    QTest::newRow("no answer") << QStringLiteral("408") << QStringLiteral("Request Timeout")
                               << QStringLiteral("The call could not be completed");
}

void tst_CurrentCallsOnRig::failedCallEndsTheScreenWithItsMessage()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(QString, message);

    static int row = 0;
    const QString user = QStringLiteral("office%1").arg(++row);
    int serverPort = 0;
    std::unique_ptr<PeerProcess> server = code == QLatin1String("408")
        ? SipRig::startListeningSippOnFreePort(QStringLiteral("uas_ring_noanswer.xml"), serverPort,
                                               {{QStringLiteral("ringMs"), QStringLiteral("200")}})
        : SipRig::startListeningSippOnFreePort(
            QStringLiteral("uas_reject.xml"), serverPort,
            {{QStringLiteral("code"), code}, {QStringLiteral("reason"), reason}});
    QVERIFY(server);
    const QString registrar = m_rig.rig().identityOf(QString()).section(QLatin1Char('@'), 1);
    std::unique_ptr<PeerProcess> registration = SipRig::startSipp(
        QStringLiteral("uac_register.xml"), PeerProcess::freeUdpPort(), registrar,
        {{QStringLiteral("user"), user}, {QStringLiteral("contactPort"), QString::number(serverPort)}});
    QVERIFY(registration);
    QTRY_VERIFY_WITH_TIMEOUT(!registration->isRunning(), kTimeoutMs);
    QVERIFY2(registration->process().exitCode() == 0, registration->output().constData());

    Screen screen;
    QVERIFY(screen.settled());
    QSignalSpy hidden(WireFrame::Main::instance(), &WireFrame::Main::hideReturnToCallFrame);
    // A tail dialled with a failing call is never sent to a later one.
    ViewModel::OwnCallGuard::dial(&screen.viewModel, user + QStringLiteral(",77"),
                                  {QStringLiteral("key_enter")},
                                  [](const QString &tail) { WireFrame::Dtmf::instance()->setDtmf(tail); });
    const QString call = screen.newestCall(1);
    QVERIFY(!call.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(screen.hasLineIn(call, VoiceLine::Error), kTimeoutMs);
    QCOMPARE(screen.viewModel.callErrorText(screen.errorOf(0)), message);
    QVERIFY(screen.endedLinesLeave());
    QTRY_COMPARE_WITH_TIMEOUT(screen.viewModel.voiceLinesCount(), 0, kTimeoutMs);
    QVERIFY(hidden.count() >= 1);
    QCOMPARE(screen.viewModel.freeVoiceLineModel()->rowCount(), 0);
    QCOMPARE(screen.viewModel.conferenceVoiceLineModel()->rowCount(), 0);
    QCOMPARE(WireFrame::Dtmf::instance()->takeForCall(call), QString());
    QCOMPARE(WireFrame::Dtmf::instance()->dtmf(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), kTimeoutMs);
    QVERIFY2(server->process().exitCode() == 0, server->output().constData());
}

QTEST_GUILESS_MAIN(tst_CurrentCallsOnRig)
#include "tst_currentcallsonrig.moc"
