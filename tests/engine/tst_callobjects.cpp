/*
 * Feeds library call states one at a time into OutgoingCall and IncomingCall objects and checks
 * which operator events each sequence produces. RecordingOperator takes the call manager's place
 * behind ICallOperator and records each callback as a short string, so a table of state steps can
 * be compared with an expected event list. Each test starts from a real handle the engine core has
 * placed to a ringing peer in init(), and cleanup() destroys both cores. Building a call object
 * reports register and trying at once; its later states are applied directly with SetCallState,
 * not by the library.
 */
#include "call.h"
#include "callstatistics.h"
#include "icalloperator.h"
#include "incomingcall.h"
#include "outgoingcall.h"
#include "siptestcore.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Records what a call object reports, as the call manager would receive it.
class RecordingOperator : public ICallOperator
{
public:
    virtual ~RecordingOperator() = default;
    void RegisterCall(Call *) override { events.append(QStringLiteral("register")); }
    void UnregisterCall(Call *) override { events.append(QStringLiteral("unregister")); }
    void CallTrying(const CallDescription &) override { events.append(QStringLiteral("trying")); }
    void CallEstablished(const CallDescription &) override { events.append(QStringLiteral("established")); }
    void CallPaused(const CallDescription &) override { events.append(QStringLiteral("paused")); }
    void CallPausedByRemote(const CallDescription &) override
    {
        events.append(QStringLiteral("pausedByRemote"));
    }
    void CallResuming(const CallDescription &) override { events.append(QStringLiteral("resuming")); }
    void CallResumed(const CallDescription &) override { events.append(QStringLiteral("resumed")); }
    // Keeps the parameters of the latest termination, so tests can inspect their duration, metrics
    // and declined flag.
    void CallTerminated(const CallDescription &, QString, const PhoneTerminateParams &params) override
    {
        events.append(QStringLiteral("terminated"));
        lastParams = params;
    }
    // Records the numeric CallErrors value and the text, so BUSY with "busy" becomes "error 3
    // busy" and an empty text leaves a trailing space.
    void CallError(const CallDescription &, CallErrors::TYPE error, const QString &text) override
    {
        events.append(QStringLiteral("error %1 %2").arg(int(error)).arg(text));
    }
    void CallInConference(const CallDescription &, bool) override
    {
        events.append(QStringLiteral("conference"));
    }
    // Statistics are ignored, so periodic updates never appear in the recorded events.
    void CallStatisticsUpdated(const CallDescription &, const CallStatistics &) override { }

    // Returns everything recorded so far and leaves the list empty, so each comparison sees only
    // newer events.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    PhoneTerminateParams lastParams;
};

// One state for SetCallState, with its optional message; nullptr means no text.
struct StateStep
{
    LinphoneCallState state;
    const char *message;
};

} // namespace

// Declared so that a vector of steps can serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<StateStep>)

// The state handling of call objects, fed the library's states one by one
// over a real call handle that is ringing at a peer.
class TestCallObjects : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statesToEvents_data();
    void statesToEvents();
    void endedByManagerWithError();

private:
    std::unique_ptr<SipTestCore> m_engine;
    std::unique_ptr<SipTestCore> m_peer;
    // The engine core's call to the peer, created anew in init() for each row and cleared in
    // cleanup() once both cores are gone.
    LinphoneCall *m_handle = nullptr;
};

void TestCallObjects::init()
{
    m_engine = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("engine")});
    m_peer = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("peer")});
    // invite() returns the call handle, which must be non-null; each call object in these tests
    // wraps this one handle.
    m_handle = m_engine->invite(m_peer->addressOf(QStringLiteral("peer")));
    QVERIFY(m_handle);
}

void TestCallObjects::cleanup()
{
    // Both cores are destroyed after every row, so no handle or state carries over to the next
    // row.
    m_engine.reset();
    m_peer.reset();
    m_handle = nullptr;
}

void TestCallObjects::statesToEvents_data()
{
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<std::vector<StateStep>>("steps");
    QTest::addColumn<QStringList>("events");

    // Turns a list of literals into a QStringList for the expected-events column.
    const auto list = [](std::initializer_list<const char *> names) {
        QStringList result;
        for (const char *name : names)
            result.append(QString::fromLatin1(name));
        return result;
    };
    // Outgoing and incoming objects differ on a repeated StreamsRunning: the outgoing one ignores
    // the second report, while the incoming one reports established again.
    QTest::newRow("outgoing: same state twice is handled once")
        << true
        << std::vector<StateStep> {{LinphoneCallStateStreamsRunning, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << list({"established"});
    QTest::newRow("incoming: same state twice is handled twice")
        << false
        << std::vector<StateStep> {{LinphoneCallStateStreamsRunning, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << list({"established", "established"});
    // An outgoing resume reports resumed and then established, while an incoming one reports
    // resumed alone.
    QTest::newRow("outgoing: resume reports resumed, then established")
        << true
        << std::vector<StateStep> {{LinphoneCallStatePaused, nullptr},
                                   {LinphoneCallStateResuming, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << list({"paused", "resuming", "resumed", "established"});
    QTest::newRow("incoming: resume reports resumed only")
        << false
        << std::vector<StateStep> {{LinphoneCallStateResuming, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << list({"resuming", "resumed"});
    // After a remote update, StreamsRunning makes an outgoing call report nothing, but an incoming
    // call reports established.
    QTest::newRow("outgoing: a remote update changes nothing")
        << true
        << std::vector<StateStep> {{LinphoneCallStateUpdatedByRemote, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << QStringList();
    QTest::newRow("incoming: a remote update gives established")
        << false
        << std::vector<StateStep> {{LinphoneCallStateUpdatedByRemote, nullptr},
                                   {LinphoneCallStateStreamsRunning, nullptr}}
        << list({"established"});
    QTest::newRow("held by the remote party")
        << false << std::vector<StateStep> {{LinphoneCallStatePausedByRemote, nullptr}}
        << list({"pausedByRemote"});
    // In both failure rows the call unregisters first and then reports an error. The error carries
    // the message as text, or an empty text when there is none.
    QTest::newRow("outgoing failure with a reason")
        << true << std::vector<StateStep> {{LinphoneCallStateError, "Busy Here"}}
        << list({"unregister", "error 3 Busy Here"});
    QTest::newRow("incoming failure without a text")
        << false << std::vector<StateStep> {{LinphoneCallStateError, nullptr}}
        << list({"unregister", "error 1 "});
    // An End on a call that never connected unregisters and then reports terminated;
    // statesToEvents checks for zero duration, no metrics and not declined.
    QTest::newRow("end of a call that never connected")
        << true << std::vector<StateStep> {{LinphoneCallStateEnd, nullptr}}
        << list({"unregister", "terminated"});
}

void TestCallObjects::statesToEvents()
{
    QFETCH(bool, outgoing);
    QFETCH(std::vector<StateStep>, steps);
    QFETCH(QStringList, events);

    RecordingOperator recorder;
    std::unique_ptr<Call> call;
    if (outgoing)
        call = std::make_unique<OutgoingCall>(m_engine->core(), PhoneNumberString(QStringLiteral("100")),
                                              m_handle, &recorder);
    else
        call = std::make_unique<IncomingCall>(m_engine->core(), PhoneNumberString(QStringLiteral("100")),
                                              m_handle, &recorder);
    // Construction alone registers the call and reports trying, and the object already has an id
    // before any state arrives.
    QCOMPARE(recorder.take(), (QStringList {QStringLiteral("register"), QStringLiteral("trying")}));
    QVERIFY(!call->GetCallId().isEmpty());

    // The steps are applied in order, and all their events are compared together.
    for (const StateStep &step : steps)
        call->SetCallState(step.state, step.message);
    QCOMPARE(recorder.take(), events);
    // Only rows that end in terminated have termination parameters to check.
    if (events.contains(QStringLiteral("terminated"))) {
        QCOMPARE(recorder.lastParams.duration, 0);
        QVERIFY(!recorder.lastParams.callMetrics().has_value());
        QVERIFY(!recorder.lastParams.declined);
    }
}

void TestCallObjects::endedByManagerWithError()
{
    RecordingOperator recorder;
    IncomingCall call(m_engine->core(), PhoneNumberString(QStringLiteral("100")), m_handle, &recorder);
    recorder.take();
    // An error set before End turns the ending into an error report: unregister, then error 3
    // (BUSY) with the text "busy", instead of terminated.
    call.SetDisconnectCallError(CallErrors::BUSY);
    call.SetCallState(LinphoneCallStateEnd, nullptr);
    QCOMPARE(recorder.take(), (QStringList {QStringLiteral("unregister"), QStringLiteral("error 3 busy")}));
}

QTEST_GUILESS_MAIN(TestCallObjects)
#include "tst_callobjects.moc"
