// Calls controlled only through the call actions, against real peers: a
// kamailio registrar with digest authentication, peer SIP cores and sipp
// servers. The facade runs on the interactor's worker thread as in the
// program; the in-call voice lines follow every call in this (the GUI)
// thread, each model watched by QAbstractItemModelTester.
#include "acceptincall.h"
#include "accountcontroller.h"
#include "addtoconference.h"
#include "callactiontesting.h"
#include "calldurationgetter.h"
#include "dtmfsender.h"
#include "enableincomingmulticalls.h"
#include "facadeonrig.h"
#include "getincomingmulticallsenabled.h"
#include "holdresume.h"
#include "joincallstoconference.h"
#include "localparticipantisinconference.h"
#include "makecall.h"
#include "manualtimer.h"
#include "peerwaits.h"
#include "phonethread.h"
#include "sipprig.h"
#include "terminatecall.h"
#include "terminateconference.h"
#include "terminateincall.h"
#include "transfercalls.h"
#include "transfercalltonumber.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CallActionTesting;
using namespace Interactor::Action;
using PeerWaits::ended;
using PeerWaits::hearsTone;
using PeerWaits::hearTones;
using PeerWaits::receivesAudio;
using PeerWaits::runs;

namespace {

constexpr int kTimeoutMs = 10000;

// The states each call's line went through, in order, as the model told
// its views; and the calls whose rows have gone.
class LineLog : public QObject
{
public:
    explicit LineLog(QAbstractItemModel *model)
        : m_model(model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        note(row);
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                        note(row);
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            for (int row = 0; row < m_model->rowCount(); ++row)
                note(row);
        });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        removed << callIdAt(row);
                });
    }

    QString callIdAt(int row) const
    {
        return m_model->index(row, 0).data(VoiceLineModel::CallIdRole).toString();
    }
    QList<int> statesOf(const QString &callId) const { return states.value(callId); }

    QStringList calls;
    QStringList removed;
    QHash<QString, QList<int>> states;

private:
    void note(int row)
    {
        const QString callId = callIdAt(row);
        const int state = m_model->index(row, 0).data(VoiceLineModel::StateRole).toInt();
        if (!calls.contains(callId))
            calls << callId;
        QList<int> &seen = states[callId];
        if (seen.isEmpty() || seen.constLast() != state)
            seen << state;
    }

    QAbstractItemModel *m_model;
};

// The application page's models with their testers and a log. An ended
// line leaves its row when the case has seen what it wants of it, not a
// second of the clock later.
struct Lines
{
    Lines()
        : all(*models.allVoiceLinesModel())
        , allTester(&all, QAbstractItemModelTester::FailureReportingMode::QtTest)
        , pendingTester(models.incomingPendingVoiceLinesModel(),
                        QAbstractItemModelTester::FailureReportingMode::QtTest)
        , log(&all)
    {
        static_cast<VoiceLineModel &>(all).setRemovalTimer(removals.timer());
    }

    QVariant value(int row, int role) const { return all.index(row, 0).data(role); }
    int stateOf(const QString &callId) const
    {
        for (int row = 0; row < all.rowCount(); ++row) {
            if (value(row, VoiceLineModel::CallIdRole).toString() == callId)
                return value(row, VoiceLineModel::StateRole).toInt();
        }
        return -1;
    }
    bool hasLineIn(const QString &callId, VoiceLine::State state) const { return stateOf(callId) == state; }
    // True once the models have started from the engine's list of calls:
    // the facade's report that it is up comes first, then the model asks
    // for the list, then it has the answer.
    static bool settled() { return drainQueue() && drainQueue() && drainQueue(); }
    // The call id of the newest line, once there are `count` lines.
    QString newestCall(int count) const
    {
        if (!QTest::qWaitFor([this, count] { return all.rowCount() == count; }, kTimeoutMs))
            return {};
        return value(count - 1, VoiceLineModel::CallIdRole).toString();
    }
    // True once every line has ended and left its row: each ended line's
    // pause passes as soon as it has been asked for.
    bool endedLinesLeave()
    {
        return QTest::qWaitFor(
            [this] {
                while (removals.runNext()) { }
                return all.rowCount() == 0;
            },
            kTimeoutMs);
    }

    // Outlives the models, whose pending removals it holds.
    ManualTimer removals;
    VoiceLinesModels models;
    QAbstractItemModel &all;
    QAbstractItemModelTester allTester;
    QAbstractItemModelTester pendingTester;
    LineLog log;
};

} // namespace

class tst_CallsOnRig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void placedCallConnectsAndEnds_data();
    void placedCallConnectsAndEnds();
    void failedCallEndsWithItsError_data();
    void failedCallEndsWithItsError();
    void incomingCallAnsweredOrDeclined_data();
    void incomingCallAnsweredOrDeclined();
    void holdResumeAndDigitsReachThePeer();
    void transferHandsThePeerToAThird_data();
    void transferHandsThePeerToAThird();
    void threePartyConference();
    void linesMadeDuringACallStartFromTheEngine();
    void secondIncomingCallFollowsTheMultiCallSetting();

private:
    // Registers the peers a case calls.
    bool startPeers();
    // Calls a peer through the actions; the call's id once both sides talk.
    QString callPeer(Lines &lines, SipTestCore &peer, const QString &user);

    FacadeOnRig m_rig;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
    QList<SoundPlayer::TYPE> m_tones;
};

void tst_CallsOnRig::initTestCase()
{
    // The failure tones are written down here instead of played.
    QVERIFY(m_rig.start(QStringLiteral("alice"), [this](Interactor::Interactor &facade) {
        facade.setFailureTonePlayer([this](SoundPlayer::TYPE tone) {
            QMetaObject::invokeMethod(this, [this, tone] { m_tones << tone; });
        });
    }));
}

void tst_CallsOnRig::init()
{
    m_tones.clear();
}

// The peers a case calls, registered afresh for it; a case that calls none
// starts without them.
bool tst_CallsOnRig::startPeers()
{
    // Each listens for the tone the other plays.
    m_bob = m_rig.peer(QStringLiteral("bob"), 900, 1300);
    m_carol = m_rig.peer(QStringLiteral("carol"), 1300, 900);
    return m_bob && m_carol;
}

void tst_CallsOnRig::cleanup()
{
    const bool callsEnded = FacadeOnRig::endEngineCalls();
    m_bob.reset();
    m_carol.reset();
    QVERIFY(callsEnded);
}

void tst_CallsOnRig::cleanupTestCase()
{
    m_rig.stop();
}

QString tst_CallsOnRig::callPeer(Lines &lines, SipTestCore &peer, const QString &user)
{
    const int before = lines.all.rowCount();
    if (!deliver(new IA_MakeCall(user, {QStringLiteral("key_enter")})))
        return {};
    const QString callId = lines.newestCall(before + 1);
    if (callId.isEmpty() || !runs(peer))
        return {};
    if (!QTest::qWaitFor([&] { return lines.hasLineIn(callId, VoiceLine::Connected); }, kTimeoutMs))
        return {};
    return callId;
}

void tst_CallsOnRig::placedCallConnectsAndEnds_data()
{
    QTest::addColumn<bool>("endedHere");
    QTest::newRow("ended here") << true;
    QTest::newRow("ended by the peer") << false;
}

void tst_CallsOnRig::placedCallConnectsAndEnds()
{
    QFETCH(bool, endedHere);
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    const QString call = callPeer(lines, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());
    QCOMPARE(lines.value(0, VoiceLineModel::DirectionRole).toInt(), int(VoiceLine::Outgoing));
    QVERIFY(lines.value(0, VoiceLineModel::PhoneNumberRole).toString().contains(QStringLiteral("bob")));
    QCOMPARE(lines.models.allVoiceLinesCount(), 1);
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 0);
    // The peer's voice reaches the engine's own sound device.
    m_rig.engineSoundCard()->listenFor(m_bob->soundCard()->playedToneHz());
    QVERIFY(hearsTone(*m_rig.engineSoundCard(), 0.8, kTimeoutMs));

    if (endedHere)
        QVERIFY(deliver(new IA_TerminateCall(call)));
    else
        m_bob->terminate();
    QVERIFY(ended(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Ending), kTimeoutMs);
    // The ended line leaves its row once its pause has passed.
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    QCOMPARE(lines.log.statesOf(call),
             QList<int>({VoiceLine::Trying, VoiceLine::Connected, VoiceLine::Ending}));
    QCOMPARE(lines.log.removed, QStringList {call});
    QVERIFY(m_tones.isEmpty());
}

void tst_CallsOnRig::failedCallEndsWithItsError_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<CallErrors::TYPE>("error");
    QTest::addColumn<QList<SoundPlayer::TYPE>>("tones");
    QTest::newRow("486 busy") << QStringLiteral("486") << QStringLiteral("Busy Here") << CallErrors::BUSY
                              << QList<SoundPlayer::TYPE> {SoundPlayer::PHONE_BUSY};
    QTest::newRow("480 not available")
        << QStringLiteral("480") << QStringLiteral("Temporarily Unavailable")
        << CallErrors::TEMPORARILY_UNAVAILABLE << QList<SoundPlayer::TYPE> {SoundPlayer::PHONE_NOT_AVAILABLE};
    QTest::newRow("403 forbidden") << QStringLiteral("403") << QStringLiteral("Forbidden")
                                   << CallErrors::FORBIDDEN << QList<SoundPlayer::TYPE>();
    // Ringing until the network gives up: a reason the engine has no error
    // of its own for.
    QTest::newRow("no answer") << QStringLiteral("408") << QStringLiteral("Request Timeout")
                               << CallErrors::UNKNOWN << QList<SoundPlayer::TYPE>();
}

void tst_CallsOnRig::failedCallEndsWithItsError()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(CallErrors::TYPE, error);
    QFETCH(QList<SoundPlayer::TYPE>, tones);

    // A scripted server answers for a user of this row alone (the registrar
    // keeps the bindings of earlier rows); another sipp registers it.
    static int row = 0;
    const QString user = QStringLiteral("service%1").arg(++row);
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

    Lines lines;
    QVERIFY(lines.settled());
    QVERIFY(deliver(new IA_MakeCall(user)));
    const QString call = lines.newestCall(1);
    QVERIFY(!call.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Error), kTimeoutMs);
    QCOMPARE(lines.value(0, VoiceLineModel::CallErrorRole).toInt(), int(error));
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    QCOMPARE(lines.log.statesOf(call), QList<int>({VoiceLine::Trying, VoiceLine::Error}));
    QCOMPARE(m_tones, tones);
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), kTimeoutMs);
    QVERIFY2(server->process().exitCode() == 0, server->output().constData());
}

void tst_CallsOnRig::incomingCallAnsweredOrDeclined_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("answered") << true;
    QTest::newRow("declined") << false;
}

void tst_CallsOnRig::incomingCallAnsweredOrDeclined()
{
    QFETCH(bool, answer);
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    QVERIFY(m_bob->invite(m_rig.rig().identityOf(QStringLiteral("alice"))));
    const QString call = lines.newestCall(1);
    QVERIFY(!call.isEmpty());
    QCOMPARE(lines.value(0, VoiceLineModel::DirectionRole).toInt(), int(VoiceLine::Incoming));
    QTRY_COMPARE_WITH_TIMEOUT(lines.models.incomingPendingVoiceLinesCount(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateOutgoingRinging), kTimeoutMs);

    if (answer) {
        QVERIFY(deliver(new IA_AcceptIncall(call, false)));
        QVERIFY(runs(*m_bob));
        QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Connected), kTimeoutMs);
        QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 0);
        m_bob->terminate();
    } else {
        QVERIFY(deliver(new IA_TerminateIncall(call, false)));
    }
    QVERIFY(ended(*m_bob));
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 0);
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    const QList<int> states = lines.log.statesOf(call);
    QCOMPARE(states.constFirst(), int(VoiceLine::Trying));
    QCOMPARE(states.contains(VoiceLine::Connected), answer);
    QVERIFY(states.constLast() == VoiceLine::Ending || states.constLast() == VoiceLine::Error);
}

void tst_CallsOnRig::holdResumeAndDigitsReachThePeer()
{
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    const QString call = callPeer(lines, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());

    QVERIFY(deliver(new IA_HoldResume(call, true)));
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Paused), kTimeoutMs);
    QVERIFY(deliver(new IA_HoldResume(call, false)));
    QVERIFY(runs(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Connected), kTimeoutMs);
    // Keys come from a person, never within the milliseconds the resumed
    // streams take to start.
    QVERIFY(receivesAudio(*m_bob));

    QVERIFY(deliver(new IA_DtmfSender(QStringLiteral("12#"))));
    QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), QStringLiteral("12#"), kTimeoutMs);
    QCOMPARE(lines.log.statesOf(call),
             QList<int>({VoiceLine::Trying, VoiceLine::Connected, VoiceLine::Paused, VoiceLine::Connected}));

    QVERIFY(deliver(new IA_TerminateCall(call)));
    QVERIFY(ended(*m_bob));
}

void tst_CallsOnRig::transferHandsThePeerToAThird_data()
{
    QTest::addColumn<bool>("attended");
    QTest::newRow("blind") << false;
    QTest::newRow("attended") << true;
}

void tst_CallsOnRig::transferHandsThePeerToAThird()
{
    QFETCH(bool, attended);
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    const QString toBob = callPeer(lines, *m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    if (attended) {
        const QString toCarol = callPeer(lines, *m_carol, QStringLiteral("carol"));
        QVERIFY(!toCarol.isEmpty());
        // Calling carol put bob on hold.
        QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(toBob, VoiceLine::Paused), kTimeoutMs);
        QVERIFY(deliver(new IA_TransferCalls(toBob, toCarol)));
    } else {
        QVERIFY(deliver(new IA_TransferCallToNumber(toBob, QStringLiteral("carol"))));
    }

    // Bob talks to carol; every call of ours has ended and left its row.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_carol->callStates().count(LinphoneCallStateIncomingReceived) == (attended ? 2 : 1), kTimeoutMs);
    QVERIFY(runs(*m_bob));
    QVERIFY(runs(*m_carol));
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
    // Each hears the other's tone.
    QVERIFY(hearTones({m_bob.get(), m_carol.get()}, 0.8, kTimeoutMs));
    m_bob->terminate();
    QVERIFY(ended(*m_carol));
}

void tst_CallsOnRig::threePartyConference()
{
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    const QString toBob = callPeer(lines, *m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    // One call makes no conference to add to.
    QCOMPARE(resultOf<bool>(new IA_AddToConference(toBob), &IA_AddToConference::result),
             std::optional<bool>(false));
    const QString toCarol = callPeer(lines, *m_carol, QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());

    QCOMPARE(resultOf<bool>(new IA_JoinCallsToConference(toBob, toCarol), &IA_JoinCallsToConference::result),
             std::optional<bool>(true));
    QTRY_VERIFY_WITH_TIMEOUT(lines.value(0, VoiceLineModel::InConferenceRole).toBool()
                                 && lines.value(1, VoiceLineModel::InConferenceRole).toBool(),
                             kTimeoutMs);
    QCOMPARE(
        resultOf<bool>(new IA_LocalParticipantIsInConference, &IA_LocalParticipantIsInConference::result),
        std::optional<bool>(true));
    QCOMPARE(resultOf<bool>(new IA_AddToConference(toBob), &IA_AddToConference::result),
             std::optional<bool>(false));
    QVERIFY(runs(*m_bob));
    QVERIFY(runs(*m_carol));

    QVERIFY(deliver(new IA_TerminateConference));
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateReleased), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_carol->lastCallState()), int(LinphoneCallStateReleased), kTimeoutMs);
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
}

// The page's models may be made while a call runs: they start from the
// engine's list, with the engine's count of the call's seconds.
void tst_CallsOnRig::linesMadeDuringACallStartFromTheEngine()
{
    QVERIFY(startPeers());
    auto first = std::make_unique<Lines>();
    QVERIFY(first->settled());
    const QString call = callPeer(*first, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());
    // The call runs past a second before the new models are made, which must count it.
    QTRY_VERIFY_WITH_TIMEOUT(
        resultOf<int>(new IA_CallDurationGetter(call), &IA_CallDurationGetter::result).value_or(0) >= 1,
        kTimeoutMs);
    first.reset();

    Lines lines;
    QVERIFY(lines.settled());
    const QString resynchronised = lines.newestCall(1);
    QCOMPARE(resynchronised, call);
    QTRY_VERIFY_WITH_TIMEOUT(lines.hasLineIn(call, VoiceLine::Connected), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QTime(0, 0).secsTo(lines.value(0, VoiceLineModel::DurationRole).toTime()) >= 1,
                             kTimeoutMs);
    QVERIFY(!lines.value(0, VoiceLineModel::InConferenceRole).toBool());
    QCOMPARE(lines.value(0, VoiceLineModel::UiStateRole).toInt(), int(VoiceLine::ViewDefault));
    QVERIFY(resultOf<int>(new IA_CallDurationGetter(call), &IA_CallDurationGetter::result).value_or(0) >= 1);

    QVERIFY(deliver(new IA_TerminateCall(call)));
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
}

// While a call runs, a further incoming call rings only with multi-calls on;
// with them off the engine declines it as busy and no line appears.
void tst_CallsOnRig::secondIncomingCallFollowsTheMultiCallSetting()
{
    QVERIFY(startPeers());
    Lines lines;
    QVERIFY(lines.settled());
    const QString call = callPeer(lines, *m_bob, QStringLiteral("bob"));
    QVERIFY(!call.isEmpty());
    m_carol->setAutoAnswer(false);

    for (const bool enabled : {false, true}) {
        auto *enable = new IA_EnableIncomingMultiCalls(enabled);
        QSignalSpy finished(enable, &IA_EnableIncomingMultiCalls::finished);
        QVERIFY(deliver(enable));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(
            resultOf<bool>(new IA_GetIncomingMultiCallsEnabled, &IA_GetIncomingMultiCallsEnabled::result),
            std::optional<bool>(enabled));

        QVERIFY(m_carol->invite(m_rig.rig().identityOf(QStringLiteral("alice"))));
        if (enabled) {
            QTRY_COMPARE_WITH_TIMEOUT(lines.models.allVoiceLinesCount(), 2, kTimeoutMs);
            QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 1);
        } else {
            QVERIFY(ended(*m_carol));
            QCOMPARE(int(linphone_call_get_reason(m_carol->lastCall())), int(LinphoneReasonBusy));
            QVERIFY(drainQueue());
            QCOMPARE(lines.models.allVoiceLinesCount(), 1);
        }
        m_carol->terminate();
    }
    QVERIFY(deliver(new IA_TerminateCall(call)));
    QVERIFY(lines.endedLinesLeave());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
}

QTEST_GUILESS_MAIN(tst_CallsOnRig)
#include "tst_callsonrig.moc"
