#include "call.h"
#include "engineundertest.h"
#include "peerwaits.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The engine core's transfer reports reach the call manager as the engine's
// callback sink hands them on, and are kept for the test.
class TransferReports
{
public:
    explicit TransferReports(EngineUnderTest &engine)
        : m_engine(engine)
    {
        m_callbacks = linphone_factory_create_core_cbs(linphone_factory_get());
        linphone_core_cbs_set_user_data(m_callbacks, this);
        linphone_core_cbs_set_transfer_state_changed(m_callbacks, &TransferReports::onTransferState);
        linphone_core_add_callbacks(engine.sip.core(), m_callbacks);
    }

    ~TransferReports()
    {
        linphone_core_remove_callbacks(m_engine.sip.core(), m_callbacks);
        linphone_core_cbs_unref(m_callbacks);
    }

    QList<LinphoneCallState> states;

private:
    static void onTransferState(LinphoneCore *core, LinphoneCall *call, LinphoneCallState state)
    {
        auto *self = static_cast<TransferReports *>(
            linphone_core_cbs_get_user_data(linphone_core_get_current_callbacks(core)));
        self->states.append(state);
        self->m_engine.manager.ProcessTransferState(call, state);
    }

    EngineUnderTest &m_engine;
    LinphoneCoreCbs *m_callbacks = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(QList<LinphoneCallState>)

// Local conference and call transfer against peer SIP cores registered at a
// kamailio registrar, with audio measured by the rig's sound cards: the engine
// plays 600 Hz, bob 900 Hz and carol 1300 Hz.
class TestConference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void joinedCallsHearEachOtherThroughTheMix();
    void conferenceRefusals();
    void attendedTransferConnectsThePeers();
    void blindTransferConnectsThePeers();
    void failedBlindTransferKeepsTheCall();
    void transferWithoutCallsStoresNoLink();
    void transferReportsEndTheCallOnlyOnSuccess_data();
    void transferReportsEndTheCallOnlyOnSuccess();

private:
    // The engine's call to the peer, by id, once both ends have their media
    // running (a request in the dialog before the peer has the ACK meets 491).
    QString callUser(SipTestCore &peer, const QString &user);

    std::unique_ptr<RegisteredRig> m_rig;
    std::unique_ptr<EngineUnderTest> m_engine;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
};

void TestConference::initTestCase()
{
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    // One registrar for every case: each case's cores register afresh and
    // sign off again when they go, so no case finds another's bindings.
    m_rig = std::make_unique<RegisteredRig>();
    QVERIFY(m_rig->start());
}

void TestConference::init()
{
    // Each listens for a tone it can only hear through the engine's mix.
    m_engine = std::make_unique<EngineUnderTest>(600, 900);
    m_bob = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("bob"), 900, 1300, true});
    m_carol = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("carol"), 1300, 900, true});
    // With GRUU the library writes the Refer-To of an attended transfer
    // unbracketed, and then fails to parse its own header ("Cannot refer to").
    for (SipTestCore *core : {&m_engine->sip, m_bob.get(), m_carol.get()})
        linphone_core_remove_supported_tag(core->core(), "gruu");
    m_rig->enrol(m_engine->sip, QStringLiteral("alice"));
    m_rig->enrol(*m_bob, QStringLiteral("bob"));
    m_rig->enrol(*m_carol, QStringLiteral("carol"));
    QVERIFY(RegisteredRig::registered(m_engine->sip));
    QVERIFY(RegisteredRig::registered(*m_bob));
    QVERIFY(RegisteredRig::registered(*m_carol));
}

void TestConference::cleanup()
{
    m_engine.reset();
    m_bob.reset();
    m_carol.reset();
}

void TestConference::cleanupTestCase()
{
    m_rig.reset();
}

QString TestConference::callUser(SipTestCore &peer, const QString &user)
{
    QSignalSpy established(&m_engine->manager, &CallManager::callEstablished);
    const QString id = m_engine->manager.InviteOutCall(PhoneNumberString(user));
    if (id.isEmpty())
        return {};
    const bool up = QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &signal : std::as_const(established)) {
                if (signal.first().value<CallDescription>().id() == id)
                    return true;
            }
            return false;
        },
        10000);
    // The peer runs its media on sending 200; its ACK, sent before anything
    // the test asks of the call next, reaches the peer first: the rig's
    // registrar relays one sender's requests in order.
    const bool peerUp = up
        && QTest::qWaitFor([&peer] { return peer.lastCallState() == LinphoneCallStateStreamsRunning; }, PeerWaits::kTimeoutMs);
    return peerUp ? id : QString();
}

void TestConference::joinedCallsHearEachOtherThroughTheMix()
{
    CallManager &manager = m_engine->manager;
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    const QString toCarol = callUser(*m_carol, QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());
    // Calling carol put bob on hold.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote), PeerWaits::kTimeoutMs);
    // Two separate calls: bob and carol cannot hear each other yet.
    const double heardOnHold = PeerWaits::toneShareHeardBy(*m_bob);
    QVERIFY2(heardOnHold >= 0 && heardOnHold < 0.1, qPrintable(QString::number(heardOnHold)));

    QSignalSpy inConference(&manager, &CallManager::callInConference);
    QVERIFY(manager.JoinCallsToConference(toBob, toCarol));
    QVERIFY(manager.IsMainStreamInConference());
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsCallInConference(toBob) && manager.IsCallInConference(toCarol), PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateStreamsRunning), PeerWaits::kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_carol->lastCallState()), int(LinphoneCallStateStreamsRunning), PeerWaits::kTimeoutMs);
    // The codec kept out of the conference is offered again afterwards.
    LinphonePayloadType *g729 = linphone_core_get_payload_type(m_engine->sip.core(), "G729", -1, -1);
    QVERIFY(g729);
    const bool g729Enabled = linphone_payload_type_enabled(g729);
    linphone_payload_type_unref(g729);
    QVERIFY(g729Enabled);

    // Everybody hears the mix: bob hears carol, carol hears bob, the local party hears bob.
    QVERIFY(PeerWaits::hearTones({m_bob.get(), m_carol.get(), &m_engine->sip}, 0.3));

    // The local party leaves the mix and comes back; the counts follow.
    QSignalSpy allPaused(&manager, &CallManager::allCallsPaused);
    QSignalSpy firstActive(&manager, &CallManager::firstCallActive);
    manager.LeaveConference();
    QVERIFY(!manager.IsMainStreamInConference());
    QCOMPARE(allPaused.count(), 1);
    manager.EnterInConference();
    QVERIFY(manager.IsMainStreamInConference());
    QCOMPARE(firstActive.count(), 1);

    // Adding a call already in the conference is refused.
    QVERIFY(!manager.AddCallToConference(toBob));

    manager.TerminateConference();
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateReleased), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_carol->lastCallState()), int(LinphoneCallStateReleased), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(manager.GetCallStatuses().isEmpty(), PeerWaits::kTimeoutMs);
}

void TestConference::conferenceRefusals()
{
    CallManager &manager = m_engine->manager;
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());

    // No conference exists yet: a single call cannot be added to one.
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("No calls to add to conference with call id = %1").arg(toBob)));
    QVERIFY(!manager.AddCallToConference(toBob));
    // A join with an unknown call names the missing one and touches nothing.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("Call with id = nope not, cannot join")));
    QVERIFY(!manager.JoinCallsToConference(toBob, QStringLiteral("nope")));
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("Call with id = gone not, cannot join")));
    QVERIFY(!manager.JoinCallsToConference(QStringLiteral("gone"), toBob));
    QVERIFY(!manager.RemoveFromConference(QStringLiteral("gone")));
    QVERIFY(!manager.IsMainStreamInConference());
    QCOMPARE(int(m_bob->lastCallState()), int(LinphoneCallStateStreamsRunning));
}

void TestConference::attendedTransferConnectsThePeers()
{
    TransferReports reports(*m_engine);
    CallManager &manager = m_engine->manager;
    QSignalSpy terminated(&manager, &CallManager::callTerminated);
    QSignalSpy paused(&manager, &CallManager::callPaused);
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    const QString toCarol = callUser(*m_carol, QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());
    // Calling carol put bob on hold, and the engine has bob's answer: a call
    // still being put on hold is not transferred.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStatePausedByRemote), PeerWaits::kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(paused.cbegin(), paused.cend(),
                                         [&toBob](const QList<QVariant> &signal) {
                                             return signal.constFirst().value<CallDescription>().id()
                                                 == toBob;
                                         }),
                             5000);

    manager.TransferCalls(toBob, toCarol);
    QCOMPARE(manager.TransferredLink(toBob).toString(), toCarol);

    // Bob calls carol in place of the engine's call to her; the engine hangs up both of its calls.
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 2, 10000);
    QVERIFY(reports.states.contains(LinphoneCallStateConnected));
    QTRY_VERIFY_WITH_TIMEOUT(manager.GetCallStatuses().isEmpty(), PeerWaits::kTimeoutMs);
    QVERIFY(!manager.TransferredLink(toBob).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateStreamsRunning), 10000);
    QVERIFY(PeerWaits::hearTones({m_bob.get(), m_carol.get()}, 0.8));
}

void TestConference::blindTransferConnectsThePeers()
{
    TransferReports reports(*m_engine);
    CallManager &manager = m_engine->manager;
    QSignalSpy terminated(&manager, &CallManager::callTerminated);
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());

    manager.TransferCallToNumber(toBob, PhoneNumberString(QStringLiteral("carol")));
    QCOMPARE(manager.TransferredLink(toBob).value<PhoneNumberString>(),
             PhoneNumberString(QStringLiteral("carol")));

    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, 10000);
    // The call was kept through the reports of a transfer under way.
    QCOMPARE(reports.states.first(), LinphoneCallStateOutgoingInit);
    QCOMPARE(reports.states.last(), LinphoneCallStateConnected);
    QVERIFY(!manager.TransferredLink(toBob).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateStreamsRunning), 10000);
    QVERIFY(PeerWaits::hearsTone(*m_bob, 0.8));
}

void TestConference::failedBlindTransferKeepsTheCall()
{
    TransferReports reports(*m_engine);
    CallManager &manager = m_engine->manager;
    QSignalSpy terminated(&manager, &CallManager::callTerminated);
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());

    // Nobody is registered as "nobody": the registrar answers bob's call with 404.
    LinphoneCall *call = manager.FindCall(toBob)->GetCall();
    manager.TransferCallToNumber(toBob, PhoneNumberString(QStringLiteral("nobody")));
    // Bob's own attempt ends; its report to the engine normally follows. (Now and
    // then bob's final report crosses his resuming re-INVITE and is lost, which
    // leaves the transfer unreported but must not cost the call either.)
    QTRY_VERIFY_WITH_TIMEOUT(m_bob->lastCallState() == LinphoneCallStateReleased, 10000);
    // Bob takes the call back: what he had to report of his attempt was sent
    // by then, and no connected report is among it.
    QTRY_COMPARE_WITH_TIMEOUT(int(linphone_call_get_state(call)), int(LinphoneCallStateStreamsRunning),
                              10000);
    QVERIFY(!reports.states.contains(LinphoneCallStateConnected));
    if (reports.states.contains(LinphoneCallStateError))
        QVERIFY(!manager.TransferredLink(toBob).isValid());
    QCOMPARE(terminated.count(), 0);
    QVERIFY(manager.FindCall(toBob));
    QCOMPARE(manager.GetCallStatuses().size(), 1);

    // The kept call is an ordinary call: it can be ended.
    manager.TerminateCall(toBob, CallErrors::NO_ERRORS);
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, PeerWaits::kTimeoutMs);
}

void TestConference::transferWithoutCallsStoresNoLink()
{
    CallManager &manager = m_engine->manager;
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("calls not found!!!")));
    manager.TransferCalls(toBob, QStringLiteral("gone"));
    QVERIFY(!manager.TransferredLink(toBob).isValid());
    manager.TransferCallToNumber(QStringLiteral("gone"), PhoneNumberString(QStringLiteral("carol")));
    QVERIFY(!manager.TransferredLink(QStringLiteral("gone")).isValid());
    QCOMPARE(int(m_bob->lastCallState()), int(LinphoneCallStateStreamsRunning));
}

void TestConference::transferReportsEndTheCallOnlyOnSuccess_data()
{
    QTest::addColumn<QList<LinphoneCallState>>("reports");
    QTest::addColumn<bool>("linkKept");
    QTest::addColumn<bool>("callEnded");
    QTest::newRow("under way") << QList<LinphoneCallState> {LinphoneCallStateOutgoingInit,
                                                            LinphoneCallStateOutgoingProgress,
                                                            LinphoneCallStateOutgoingRinging}
                               << true << false;
    QTest::newRow("failed") << QList<LinphoneCallState> {LinphoneCallStateOutgoingProgress,
                                                         LinphoneCallStateError}
                            << false << false;
    QTest::newRow("succeeded") << QList<LinphoneCallState> {LinphoneCallStateOutgoingProgress,
                                                            LinphoneCallStateConnected}
                               << false << true;
}

// The library's reports on a transfer, played to the manager over a real call.
void TestConference::transferReportsEndTheCallOnlyOnSuccess()
{
    QFETCH(QList<LinphoneCallState>, reports);
    QFETCH(bool, linkKept);
    QFETCH(bool, callEnded);
    CallManager &manager = m_engine->manager;
    QSignalSpy terminated(&manager, &CallManager::callTerminated);
    const QString toBob = callUser(*m_bob, QStringLiteral("bob"));
    QVERIFY(!toBob.isEmpty());
    LinphoneCall *call = manager.FindCall(toBob)->GetCall();

    manager.AddTransferredLink(toBob, PhoneNumberString(QStringLiteral("carol")));
    for (const LinphoneCallState state : std::as_const(reports))
        manager.ProcessTransferState(call, state);
    QCOMPARE(manager.TransferredLink(toBob).isValid(), linkKept);
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), callEnded ? 1 : 0, PeerWaits::kTimeoutMs);
    if (!linkKept) {
        // The transfer is over: a late report only says so.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("call id not found in transferred calls container")));
        manager.ProcessTransferState(call, LinphoneCallStateConnected);
    }
    // A fixed wait: proves that no further end of the call is announced.
    QTest::qWait(200);
    QCOMPARE(terminated.count(), callEnded ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestConference)
#include "tst_conference.moc"
