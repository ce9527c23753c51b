/*
 * Drives the engine's call manager against peer SIP cores on loopback and checks three things: the
 * signals it emits, the statuses it lists, and what the peer itself observes. Each test builds a
 * fresh EngineUnderTest and one or more SipTestCore peers, and spies on CallManager signals with
 * QSignalSpy. Control starts either from manager methods (InviteOutCall, AcceptInCall, HoldCall,
 * ResumeCall, TerminateCall) or from peer actions (invite, pause, terminate), and reaches the
 * manager as the library's state reports. Call setup is asynchronous, so most checks poll with
 * QTRY_* bounded by PeerWaits::kTimeoutMs. initTestCase runs the type registrations once, before
 * any spy exists.
 */
#include "call.h"
#include "engineundertest.h"
#include "peerwaits.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QSignalSpy>
#include <QTest>

#include <belle-sip/object.h>

#include <optional>

// The call manager against real SIP peers on loopback: a peer SIP core of the
// rig calls and is called directly, with audio through the measuring cards.
class TestCallManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outgoingCallHoldResumeAndEnd();
    void incomingCallCarriesAudioAndDtmf();
    void remoteHangUpEndsIncomingCall();
    void secondIncomingCall_data();
    void secondIncomingCall();
    void endingRingingCallWithErrorReportsIt();
    void numberBecomesEscapedUserOfAccountDomain_data();
    void numberBecomesEscapedUserOfAccountDomain();
    void failedInviteIsReported();
    void inviteFailedInsideTheLibraryEndsWithOneError();
    void pendingBusyDeclineReleasesItsReference();
    void callIdsAreNeverReused();
    void terminateAllEndsEveryCall();
};

void TestCallManager::initTestCase()
{
    Zadedodev::RegisterTypes();
    // The processor is destroyed as soon as it has registered everything. Only the registrations
    // are needed later, when spied arguments are read back with value<CallDescription>() and
    // similar.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void TestCallManager::outgoingCallHoldResumeAndEnd()
{
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob"), 440, 1000, true});
    // As used here, take() hands back the signal names recorded so far in emission order and
    // starts afresh. Each later comparison therefore sees only what happened since the previous
    // take().
    SignalLog log(&engine.manager);
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);
    QSignalSpy statistics(&engine.manager, &CallManager::callStatisticsUpdated);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);

    // The call is placed on the engine's own core, not through InviteOutCall, so the manager
    // learns of it only through the library's state reports. That is why establishment is polled
    // rather than checked at once.
    QVERIFY(engine.sip.invite(bob.addressOf(QStringLiteral("bob"))));
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, PeerWaits::kTimeoutMs);
    // The outer first() is the first emission; the inner first() is its first argument, the
    // CallDescription.
    const auto call = established.first().first().value<CallDescription>();
    QVERIFY(!call.incoming());
    QCOMPARE(call.number(), PhoneNumberString(QStringLiteral("bob")));
    // The counts an event changes are announced before the event itself.
    QCOMPARE(log.take(),
             (QStringList {QStringLiteral("callNumberChanged"), QStringLiteral("firstCallStarted"),
                           QStringLiteral("callNew"), QStringLiteral("firstCallActive"),
                           QStringLiteral("callEstablished")}));
    const CallStatusContainer statuses = engine.manager.GetCallStatuses();
    QCOMPARE(statuses.size(), 1);
    QCOMPARE(statuses.first().callDescription.id(), call.id());
    QCOMPARE(statuses.first().callStatus, CallStatus::OUT_ESTABLISHED);

    // Counted before the hold, so the check after resume proves the peer received at least one
    // further update from the engine.
    const int updatesBeforeHold = bob.remoteUpdates();
    engine.manager.HoldCall(call.id());
    // The exact names are polled through log.names without clearing them. They are cleared by
    // take() afterwards, so the resume check starts from an empty log.
    QTRY_COMPARE_WITH_TIMEOUT(
        log.names, (QStringList {QStringLiteral("allCallsPaused"), QStringLiteral("callPaused")}), PeerWaits::kTimeoutMs);
    log.take();
    QCOMPARE(engine.manager.GetCallStatuses().value(0).callStatus, CallStatus::OUT_PAUSED);
    // The peer reaching PausedByRemote shows the hold actually reached it, not merely that the
    // manager changed its own status.
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStatePausedByRemote), PeerWaits::kTimeoutMs);

    engine.manager.ResumeCall(call.id());
    // A resume emits callEstablished a second time, so the spy count goes from 1 to 2.
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 2, PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), PeerWaits::kTimeoutMs);
    // The peer saw the hold and then the resume.
    const QList<LinphoneCallState> bobStates = bob.callStates();
    // StreamsRunning already occurred at the first connect, so its mere presence proves nothing.
    // Searching forward from the last PausedByRemote requires a StreamsRunning after it, which
    // checks the hold-then-resume order.
    const qsizetype pausedAt = bobStates.lastIndexOf(LinphoneCallStatePausedByRemote);
    QVERIFY(pausedAt >= 0);
    QVERIFY(bobStates.indexOf(LinphoneCallStateStreamsRunning, pausedAt) > pausedAt);
    QVERIFY(bob.remoteUpdates() > updatesBeforeHold);
    QCOMPARE(log.take(),
             (QStringList {QStringLiteral("callResuming"), QStringLiteral("firstCallActive"),
                           QStringLiteral("callResumed"), QStringLiteral("callEstablished")}));

    // Statistics of a running call: packets arrive, the call's own sound
    // flows, and the quality is a score.
    QTRY_VERIFY_WITH_TIMEOUT(!statistics.isEmpty()
                                 && statistics.last().at(1).value<CallStatistics>().packetsReceived > 0
                                 && statistics.last().at(1).value<CallStatistics>().mediaPacketsSent > 0,
                             8000);
    // Index 1 of callStatisticsUpdated holds the CallStatistics; the poll above waited until both
    // packet counters of the last update were nonzero.
    const auto running = statistics.last().at(1).value<CallStatistics>();
    // The quality score must lie within 0 to 5 inclusive.
    QVERIFY(running.quality >= 0 && running.quality <= 5);
    // The duration is awaited until it reaches at least 1, so the terminate parameters below can
    // require duration >= 1.
    QTRY_VERIFY_WITH_TIMEOUT(engine.manager.GetCallDuration(call.id()) >= 1, PeerWaits::kTimeoutMs);

    // NO_ERRORS is an ordinary hangup. It is expected to end in callTerminated, not callError.
    engine.manager.TerminateCall(call.id(), CallErrors::NO_ERRORS);
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, PeerWaits::kTimeoutMs);
    QCOMPARE(terminated.first().at(0).value<CallDescription>().id(), call.id());
    // Argument 2 of callTerminated carries the PhoneTerminateParams, and argument 0 carries the
    // call.
    const auto params = terminated.first().at(2).value<PhoneTerminateParams>();
    QVERIFY(params.duration >= 1);
    QVERIFY(!params.declined);
    // callMetrics() is optional. After streams have run, it must be present, with RTP in both
    // directions and a non-empty codec name.
    const auto metrics = params.callMetrics();
    QVERIFY(metrics.has_value());
    QVERIFY(metrics->incomingRtp);
    QVERIFY(metrics->outgoingRtp);
    QVERIFY(!metrics->audioCodec.empty());
    // Ending the only call announces the count change and lastCallEnded before callTerminated,
    // with allCallsPaused in between.
    QCOMPARE(log.take(),
             (QStringList {QStringLiteral("callNumberChanged"), QStringLiteral("lastCallEnded"),
                           QStringLiteral("allCallsPaused"), QStringLiteral("callTerminated")}));
    // The peer's call is fully released, and the manager keeps no status for the ended call.
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
    QVERIFY(engine.manager.GetCallStatuses().isEmpty());
}

void TestCallManager::incomingCallCarriesAudioAndDtmf()
{
    EngineUnderTest engine(1000, 440);
    SipTestCore alice({QStringLiteral("alice"), 440, 1000});
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);

    // A call arriving from the peer is announced by callNew and sits at IN_RECEIVED until
    // AcceptInCall is given its id.
    QVERIFY(alice.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 1, PeerWaits::kTimeoutMs);
    const auto call = newCalls.first().first().value<CallDescription>();
    QVERIFY(call.incoming());
    QCOMPARE(call.number(), PhoneNumberString(QStringLiteral("alice")));
    QCOMPARE(engine.manager.GetCallStatuses().value(0).callStatus, CallStatus::IN_RECEIVED);

    // An id of another kind of call answers nothing.
    engine.manager.AcceptInCall(QStringLiteral("no-such-call"), true);
    engine.manager.AcceptInCall(call.id(), true);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, PeerWaits::kTimeoutMs);
    QCOMPARE(engine.manager.GetCallStatuses().value(0).callStatus, CallStatus::IN_ESTABLISHED);

    // The tone the peer plays is what arrives at the end of our receive path.
    QVERIFY(PeerWaits::hearsTone(engine.sip, 0.8));
    const TestSoundCard::Reception heard = engine.sip.soundCard()->reception();
    // QVERIFY2 prints the measured RMS on failure; 500 is the lower bound this test demands.
    QVERIFY2(heard.rms() > 500, qPrintable(QString::number(heard.rms())));

    // Digits sent back to back, in strings and alone, arrive all and in order.
    engine.dtmf.SendDTMF(QStringLiteral("1234567890*#"));
    engine.dtmf.SendDTMF(QStringLiteral("ABCD"));
    engine.dtmf.SendDTMF(QChar(u'5'));
    // The peer must receive the three sends joined in order: 12 characters, then 4, then 1, which
    // makes 17 in all. The 15 s bound is longer than the usual wait to leave room for every digit
    // to be delivered.
    QTRY_COMPARE_WITH_TIMEOUT(alice.receivedDtmf(), QStringLiteral("1234567890*#ABCD5"), 15000);
    // An empty pending queue shows that every queued digit was handed on, with none left behind.
    QVERIFY(engine.dtmf.PendingDTMF().isEmpty());

    alice.terminate();
    // A hangup from the peer on an established incoming call removes that call's status.
    QTRY_VERIFY_WITH_TIMEOUT(engine.manager.GetCallStatuses().isEmpty(), PeerWaits::kTimeoutMs);
}

void TestCallManager::remoteHangUpEndsIncomingCall()
{
    EngineUnderTest engine;
    SipTestCore alice({QStringLiteral("alice")});
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);
    QSignalSpy pausedByRemote(&engine.manager, &CallManager::callPausedByRemote);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);
    QSignalSpy lastEnded(&engine.manager, &CallManager::lastCallEnded);

    QVERIFY(alice.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 1, PeerWaits::kTimeoutMs);
    const auto call = newCalls.first().first().value<CallDescription>();
    engine.manager.AcceptInCall(call.id(), true);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, PeerWaits::kTimeoutMs);
    // The test also waits for the peer's streams to run, so that the pause below acts on a fully
    // connected call.
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStateStreamsRunning), PeerWaits::kTimeoutMs);

    // A pause from the peer shows up as callPausedByRemote; its resume then raises callEstablished
    // again, to a count of 2.
    alice.pause();
    QTRY_COMPARE_WITH_TIMEOUT(pausedByRemote.count(), 1, PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStatePaused), PeerWaits::kTimeoutMs);
    alice.resume();
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 2, PeerWaits::kTimeoutMs);

    alice.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, PeerWaits::kTimeoutMs);
    QCOMPARE(terminated.first().first().value<CallDescription>().id(), call.id());
    // A call ended by the peer's hangup is not marked declined.
    QVERIFY(!terminated.first().at(2).value<PhoneTerminateParams>().declined);
    // Exactly one lastCallEnded is emitted, because this was the only call.
    QCOMPARE(lastEnded.count(), 1);
}

void TestCallManager::secondIncomingCall_data()
{
    // The same scenario runs once with several incoming calls allowed and once with them refused.
    QTest::addColumn<bool>("multiCalls");
    QTest::newRow("several calls allowed") << true;
    QTest::newRow("one call at a time") << false;
}

void TestCallManager::secondIncomingCall()
{
    QFETCH(bool, multiCalls);
    EngineUnderTest engine;
    // This is set before any call arrives. It decides what happens to a second incoming call while
    // one is already established.
    engine.manager.EnableIncomingMultiCalls(multiCalls);
    SipTestCore alice({QStringLiteral("alice")});
    SipTestCore carol({QStringLiteral("carol")});
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);
    QSignalSpy errors(&engine.manager, &CallManager::callError);

    QVERIFY(alice.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 1, PeerWaits::kTimeoutMs);
    engine.manager.AcceptInCall(newCalls.first().first().value<CallDescription>().id(), true);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, PeerWaits::kTimeoutMs);

    QVERIFY(carol.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    // When multiple calls are allowed, the second call is announced and listed beside the first,
    // and no error is raised; this row ends here.
    if (multiCalls) {
        QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 2, PeerWaits::kTimeoutMs);
        QCOMPARE(newCalls.last().first().value<CallDescription>().number(),
                 PhoneNumberString(QStringLiteral("carol")));
        QCOMPARE(engine.manager.GetCallStatuses().size(), 2);
        QVERIFY(errors.isEmpty());
        return;
    }
    // With one call at a time, the second call never gets callNew; it is reported only through
    // callError.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, PeerWaits::kTimeoutMs);
    // callError carries the call at index 0, the CallErrors type at index 1 and the text at index
    // 2.
    const auto declined = errors.first().at(0).value<CallDescription>();
    QVERIFY(declined.incoming());
    QCOMPARE(declined.number(), PhoneNumberString(QStringLiteral("carol")));
    QCOMPARE(errors.first().at(1).value<CallErrors::TYPE>(), CallErrors::BUSY);
    QCOMPARE(errors.first().at(2).toString(), QStringLiteral("mutlicall disabled and the call was declined"));
    // The caller hears busy; the call in progress goes on.
    QTRY_COMPARE_WITH_TIMEOUT(int(carol.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
    // The caller's call ended with reason Busy, while the first call keeps its streams running.
    QCOMPARE(int(linphone_call_get_reason(carol.lastCall())), int(LinphoneReasonBusy));
    QCOMPARE(newCalls.count(), 1);
    QCOMPARE(int(alice.lastCallState()), int(LinphoneCallStateStreamsRunning));
    // Polled with its own 3 s bound rather than checked at once, until only the first call remains
    // listed.
    QTRY_COMPARE_WITH_TIMEOUT(engine.manager.GetCallStatuses().size(), 1, 3000);
}

void TestCallManager::endingRingingCallWithErrorReportsIt()
{
    EngineUnderTest engine;
    SipTestCore alice({QStringLiteral("alice")});
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy errors(&engine.manager, &CallManager::callError);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);

    QVERIFY(alice.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 1, PeerWaits::kTimeoutMs);
    // Ending a still-ringing incoming call with BUSY is reported as callError with the text
    // "busy", and never as callTerminated. The caller's call is still released.
    engine.manager.TerminateCall(newCalls.first().first().value<CallDescription>().id(), CallErrors::BUSY);
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, PeerWaits::kTimeoutMs);
    QCOMPARE(errors.first().at(1).value<CallErrors::TYPE>(), CallErrors::BUSY);
    QCOMPARE(errors.first().at(2).toString(), QStringLiteral("busy"));
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
    QVERIFY(terminated.isEmpty());
}

void TestCallManager::numberBecomesEscapedUserOfAccountDomain_data()
{
    // Each row pairs the dialed text with the username the peer must see. In the first row, "+7
    // 495 123 45 67" loses its blanks and becomes "+74951234567". In the other two rows, an at
    // sign, parameters or a whole sip: address are kept whole as the user part, so none of them
    // changes the called domain.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("calledUser");
    QTest::newRow("blanks dropped") << QStringLiteral("+7 495 123 45 67") << QStringLiteral("+74951234567");
    QTest::newRow("at sign and parameters")
        << QStringLiteral("1@evil.example;maddr=10.0.0.1") << QStringLiteral("1@evil.example;maddr=10.0.0.1");
    QTest::newRow("a whole sip address")
        << QStringLiteral("sip:alice@10.0.0.1:5060") << QStringLiteral("sip:alice@10.0.0.1:5060");
}

void TestCallManager::numberBecomesEscapedUserOfAccountDomain()
{
    QFETCH(QString, number);
    QFETCH(QString, calledUser);
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob")});
    // Calls go to the account's domain; here that is the peer itself.
    engine.sip.addAccount(QStringLiteral("sip:engine@127.0.0.1:%1").arg(bob.sipPort()),
                          QStringLiteral("sip:127.0.0.1:%1").arg(bob.sipPort()), false);
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);

    // InviteOutCall returns the new id synchronously, and callNew has already been emitted when it
    // returns, as the immediate count check shows.
    const QString callId = engine.manager.InviteOutCall(PhoneNumberString(number));
    QVERIFY(!callId.isEmpty());
    QCOMPARE(newCalls.count(), 1);
    QCOMPARE(newCalls.first().first().value<CallDescription>().id(), callId);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateIncomingReceived), PeerWaits::kTimeoutMs);
    const LinphoneAddress *to = linphone_call_get_to_address(bob.lastCall());
    // However the number reads, the call stays in the account's domain.
    QCOMPARE(QString::fromUtf8(linphone_address_get_username(to)), calledUser);
    // The domain is always the account's, here the peer's loopback address.
    QCOMPARE(QString::fromUtf8(linphone_address_get_domain(to)), QStringLiteral("127.0.0.1"));

    // The call was adopted by the object that placed it: one object, one id.
    QCOMPARE(engine.manager.GetCallStatuses().size(), 1);
    QCOMPARE(engine.manager.GetCallStatuses().first().callDescription.id(), callId);
    // The test ends the call and waits for the peer to release it, so the peer is not torn down
    // with a call still pending.
    engine.manager.TerminateCall(callId, CallErrors::NO_ERRORS);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
}

void TestCallManager::failedInviteIsReported()
{
    EngineUnderTest engine; // no account: no domain to call in
    QSignalSpy errors(&engine.manager, &CallManager::callError);
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);

    // Without an account, the invite fails before any call object exists. The result is an empty
    // id, one WRONG_NUMBER error whose text contains the dialed number, no callNew and no status.
    QVERIFY(engine.manager.InviteOutCall(PhoneNumberString(QStringLiteral("1234"))).isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(1).value<CallErrors::TYPE>(), CallErrors::WRONG_NUMBER);
    QVERIFY(errors.first().at(2).toString().contains(QLatin1String("1234")));
    QVERIFY(newCalls.isEmpty());
    QVERIFY(engine.manager.GetCallStatuses().isEmpty());
}

void TestCallManager::inviteFailedInsideTheLibraryEndsWithOneError()
{
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob")});
    engine.sip.addAccount(QStringLiteral("sip:engine@127.0.0.1:%1").arg(bob.sipPort()),
                          QStringLiteral("sip:127.0.0.1:%1").arg(bob.sipPort()), false);
    // No transport to send on: the library makes the call, fails it and
    // releases it, all inside the invite.
    LinphoneTransports *none = linphone_factory_create_transports(linphone_factory_get());
    linphone_transports_set_udp_port(none, 0);
    linphone_transports_set_tcp_port(none, 0);
    linphone_transports_set_tls_port(none, 0);
    linphone_transports_set_dtls_port(none, 0);
    // With every port at 0, the engine's core is left with no transport to send the invite on.
    linphone_core_set_transports(engine.sip.core(), none);
    linphone_transports_unref(none);
    QSignalSpy errors(&engine.manager, &CallManager::callError);
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);

    // Here both callNew and the error are emitted inside InviteOutCall, yet the returned id is
    // still empty.
    QVERIFY(engine.manager.InviteOutCall(PhoneNumberString(QStringLiteral("1234"))).isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(newCalls.count(), 1);
    // The error is the call's own: the line it made learns why it went.
    QCOMPARE(errors.first().first().value<CallDescription>().id(),
             newCalls.first().first().value<CallDescription>().id());
    // A failure is reported through callError only, never also through callTerminated.
    QVERIFY(terminated.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(engine.manager.GetCallStatuses().isEmpty(), PeerWaits::kTimeoutMs);
    // Nothing more arrives for it later: not from the library's next rounds
    // of work, nor from reports queued meanwhile.
    for (int round = 0; round < 5; ++round) {
        // Each round runs one iteration of the engine's core and then flushes posted events. Any
        // late or queued report for the failed call would therefore be delivered and counted.
        SipTestCore::iterateApart([&engine] { linphone_core_iterate(engine.sip.core()); });
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(errors.count(), 1);
    QVERIFY(terminated.isEmpty());
}

void TestCallManager::pendingBusyDeclineReleasesItsReference()
{
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob")});
    SipTestCore carol({QStringLiteral("carol")});
    // A manager of its own, to be destroyed while a decline is still due.
    auto manager = std::make_unique<CallManager>();
    // The second manager is bound to the engine's core and refuses a second incoming call, so the
    // later incoming call will be declined as busy.
    manager->Initialize(engine.sip.core());
    manager->EnableIncomingMultiCalls(false);
    // State reports are routed to this manager only while it exists. The null check keeps reports
    // arriving after reset() from reaching a destroyed object.
    engine.sip.callStateHook = [&manager](LinphoneCall *call, LinphoneCallState state, const char *message) {
        if (manager)
            manager->ProcessCallState(call, state, message);
    };
    // The engine first calls one peer, so that a call is in progress when the other peer calls in.
    QVERIFY(engine.sip.invite(bob.addressOf(QStringLiteral("bob"))));
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateIncomingReceived), PeerWaits::kTimeoutMs);

    LinphoneCall *declined = nullptr;
    // Holds how many references reset() dropped on the declined call. It stays empty until the
    // queued handler runs, which the test polls for.
    std::optional<int> released;
    QSignalSpy errors(manager.get(), &CallManager::callError);
    // Inside the report: the call the decline took a reference on.
    connect(
        manager.get(), &CallManager::callError, this,
        [&] {
            // This runs inside the callError emission, because the connection is direct. It walks
            // the core's calls and takes an extra reference on the incoming one, so the handle
            // outlives the manager and its count can be read afterwards.
            for (const bctbx_list_t *item = linphone_core_get_calls(engine.sip.core()); item;
                 item = bctbx_list_next(item)) {
                auto *call = static_cast<LinphoneCall *>(bctbx_list_get_data(item));
                if (linphone_call_get_dir(call) == LinphoneCallIncoming)
                    declined = linphone_call_ref(call);
            }
        },
        Qt::DirectConnection);
    // At the next turn of the event loop, before the decline is due, the
    // manager goes: the reference goes with it, not with a decline that never
    // comes.
    connect(
        manager.get(), &CallManager::callError, this,
        [&] {
            // The belle-sip reference count is read before and after destroying the manager; the
            // difference is the number of references the manager still held.
            const int before = reinterpret_cast<belle_sip_object_t *>(declined)->ref;
            manager.reset();
            released = before - reinterpret_cast<belle_sip_object_t *>(declined)->ref;
        },
        Qt::QueuedConnection);
    QVERIFY(carol.invite(engine.sip.addressOf(QStringLiteral("engine"))));
    QTRY_VERIFY_WITH_TIMEOUT(released.has_value(), PeerWaits::kTimeoutMs);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(1).value<CallErrors::TYPE>(), CallErrors::BUSY);
    // Destroying the manager must drop exactly one reference on the declined call.
    QCOMPARE(*released, 1);
    // The hook captures the local manager pointer by reference, which dies with this function. It
    // is cleared before the test's own reference is dropped.
    engine.sip.callStateHook = nullptr;
    // Drops the reference taken in the direct handler above.
    linphone_call_unref(declined);
}

void TestCallManager::callIdsAreNeverReused()
{
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob")});
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);

    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        // Three calls are made in turn, each declined by the peer. Each one must yield a
        // callTerminated with declined set, and the statuses must empty before the next call
        // starts.
        QVERIFY(engine.sip.invite(bob.addressOf(QStringLiteral("bob"))));
        QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateIncomingReceived), PeerWaits::kTimeoutMs);
        // The peer declines: the caller learns it was declined.
        linphone_call_decline(bob.lastCall(), LinphoneReasonDeclined);
        QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), i + 1, PeerWaits::kTimeoutMs);
        QVERIFY(terminated.last().at(2).value<PhoneTerminateParams>().declined);
        ids.append(newCalls.last().first().value<CallDescription>().id());
        QTRY_VERIFY_WITH_TIMEOUT(engine.manager.GetCallStatuses().isEmpty(), PeerWaits::kTimeoutMs);
    }
    QCOMPARE(newCalls.count(), 3);
    // Three distinct ids in the set mean no id was handed out twice, even after the previous call
    // had gone.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
}

void TestCallManager::terminateAllEndsEveryCall()
{
    EngineUnderTest engine;
    SipTestCore bob({QStringLiteral("bob"), 440, 1000, true});
    SipTestCore carol({QStringLiteral("carol"), 440, 1000, true});
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);
    // The first argument of callNumberChanged is the current number of calls.
    QSignalSpy counts(&engine.manager, &CallManager::callNumberChanged);

    QVERIFY(engine.sip.invite(bob.addressOf(QStringLiteral("bob"))));
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, PeerWaits::kTimeoutMs);
    QVERIFY(engine.sip.invite(carol.addressOf(QStringLiteral("carol"))));
    // Both calls must be listed, and the second peer's streams running, before everything is
    // ended.
    QTRY_COMPARE_WITH_TIMEOUT(engine.manager.GetCallStatuses().size(), 2, PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(carol.lastCallState()), int(LinphoneCallStateStreamsRunning), PeerWaits::kTimeoutMs);

    // One request ends both calls; each yields its own callTerminated, and both peers reach
    // Released.
    engine.manager.TerminateAllCalls();
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 2, PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(carol.lastCallState()), int(LinphoneCallStateReleased), PeerWaits::kTimeoutMs);
    // The last count announced after both calls end is 0.
    QCOMPARE(counts.last().first().toInt(), 0);
    QVERIFY(engine.manager.GetCallStatuses().isEmpty());
}

QTEST_GUILESS_MAIN(TestCallManager)
#include "tst_callmanager.moc"
