// The SIP library's messages that the engine reads besides its callback
// table: a transport that could not start moves the engine to another port;
// and the name servers the engine can hand the library.
#include "enginecallbacks.h"
#include "fakenetworkpath.h"
#include "iphonecallbacks.h"
#include "networkaccessibility.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "registertypes.h"

#include <QTest>

#include <linphone/core.h>

namespace {

// Writes down the port changes it is asked for and nothing else.
class PortChangeRecorder final : public IPhoneCallBacks
{
public:
    // One recorded request: true for TCP or false for UDP, and the port parsed from the failure
    // text, which is 0 when the number does not fit an int.
    struct Change
    {
        bool tcp;
        int port;
    };
    // Requests in the order they arrived; the tests read the count and only the first entry.
    QList<Change> changes;

    void setActivated(QString, QString) override { }
    void setActivationInProgress(QString, QString) override { }
    void setDeactivated(QString, QString) override { }
    void setActivationError(QString, QString, LinphoneAccount *, QString) override { }
    void setActivationNone(QString, QString) override { }
    void setCallState(LinphoneCall *, LinphoneCallState, const char *) override { }
    void setCallStatistics(LinphoneCall *, const LinphoneCallStats *) override { }
    void setReceivedMessage(LinphoneChatRoom *, const char *, const char *, const char *) override { }
    void setEchoCalibrationStatus(LinphoneEcCalibratorStatus, int) override { }
    void setFriendStatus(LinphoneFriend *) override { }
    // The only override that keeps anything; the core pointer is ignored, so the tests can pass
    // nullptr as the core.
    void needToChangePort(LinphoneCore *, bool tcp, int port) override { changes.append({tcp, port}); }
    void setTransferState(LinphoneCall *, LinphoneCallState) override { }
    void setCallLogUpdated() override { }
    void coreActivity() override { }
};

// Takes a transports object from the core, reads its UDP port and unrefs it before returning, so
// no reference is left behind by any call.
int configuredUdpPort(LinphoneCore *core)
{
    LinphoneTransports *transports = linphone_core_get_transports(core);
    const int port = linphone_transports_get_udp_port(transports);
    linphone_transports_unref(transports);
    return port;
}

} // namespace

class tst_EngineCallbacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void transportFailureAsksForAnotherPort_data();
    void transportFailureAsksForAnotherPort();
    void otherMessagesReachNobody();
    void engineMovesToTheNextPortOnEachFailure();
    void nameServersOfTheMonitorThenPublicOnes();

private:
    // Kept for the whole test case, because initTestCase hands its factory to NetworkAccessibility
    // and cleanupTestCase takes it back.
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
};

void tst_EngineCallbacks::initTestCase()
{
    Zadedodev::RegisterTypes();
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    // Installed before any PhoneThread is made, so every engine built in these tests reads the
    // fake monitor's name servers.
    Platform::NetworkAccessibility::setImplFactory(m_network->factory());
}

void tst_EngineCallbacks::cleanupTestCase()
{
    // An empty factory removes the fake before m_network is destroyed with the test object.
    Platform::NetworkAccessibility::setImplFactory({});
}

// The rows fix the accepted form: exactly "Could not start" at the very start, in that case, then
// UDP or TCP, then a port that parses as an int; text after the number is allowed, as the TCP row
// shows.
void tst_EngineCallbacks::transportFailureAsksForAnotherPort_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("port");

    QTest::newRow("UDP") << QByteArray("Could not start UDP transport on port 5060") << true << false << 5060;
    QTest::newRow("TCP, with the library's advice")
        << QByteArray("Could not start TCP transport on port 5061, maybe this port is already used.") << true
        << true << 5061;
    // Too large for an int still counts as a request, but with port 0; only the transport kind is
    // usable.
    QTest::newRow("a port that fits no int")
        << QByteArray("Could not start UDP transport on port 99999999999") << true << false << 0;
    QTest::newRow("TLS is not ours to move")
        << QByteArray("Could not start TLS transport on port 5061") << false << false << 0;
    QTest::newRow("lower case") << QByteArray("could not start UDP transport on port 5060") << false << false
                                << 0;
    QTest::newRow("not at the start")
        << QByteArray("Warning: Could not start UDP transport on port 5060") << false << false << 0;
    QTest::newRow("no port") << QByteArray("Could not start UDP transport on port ") << false << false << 0;
    QTest::newRow("anything else") << QByteArray("Registration successful") << false << false << 0;
    // Bytes that are not digits after "port " produce no request at all.
    QTest::newRow("not UTF-8") << QByteArray("Could not start UDP transport on port \xff\xfe") << false
                               << false << 0;
}

void tst_EngineCallbacks::transportFailureAsksForAnotherPort()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, asked);
    PortChangeRecorder recorder;
    // Attached only around the one call and detached before the checks, so the stack recorder is
    // no longer attached once this function returns.
    EngineCallBacks::Wrapper::attachPhoneCallBacksIface(&recorder);
    // A null core is enough here, because whether a request is made depends only on the message
    // text.
    EngineCallBacks::Wrapper::display_message(nullptr, message.constData());
    EngineCallBacks::Wrapper::attachPhoneCallBacksIface(nullptr);
    QCOMPARE(recorder.changes.size(), asked ? 1 : 0);
    if (asked) {
        QTEST(recorder.changes.first().tcp, "tcp");
        QTEST(recorder.changes.first().port, "port");
    }
}

void tst_EngineCallbacks::otherMessagesReachNobody()
{
    PortChangeRecorder recorder;
    EngineCallBacks::Wrapper::attachPhoneCallBacksIface(&recorder);
    // A null text must be ignored rather than parsed.
    EngineCallBacks::Wrapper::display_message(nullptr, nullptr);
    // The same failure text through status or URL display is not acted on; only display_message
    // carries it to the port change.
    EngineCallBacks::Wrapper::display_status(nullptr, "Could not start UDP transport on port 5060");
    EngineCallBacks::Wrapper::display_url(nullptr, "Could not start UDP transport on port 5060",
                                          "sip:127.0.0.1");
    EngineCallBacks::Wrapper::show_interface(nullptr);
    EngineCallBacks::Wrapper::notify_recv(nullptr, nullptr, "sip:a@127.0.0.1", "presence");
    EngineCallBacks::Wrapper::attachPhoneCallBacksIface(nullptr);
    QVERIFY(recorder.changes.isEmpty());
    // With no engine attached, nothing is asked of anybody.
    EngineCallBacks::Wrapper::display_message(nullptr, "Could not start UDP transport on port 5060");
    QVERIFY(recorder.changes.isEmpty());
}

// Each failure moves the engine's SIP port one further from 10000.
void tst_EngineCallbacks::engineMovesToTheNextPortOnEachFailure()
{
    PhoneThread engine;
    // Init creates the library core; before it, GetCore has nothing to return.
    engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    LinphoneCore *core = engine.d_func()->GetCore();
    QVERIFY(core);
    EngineCallBacks::Wrapper::display_message(core, "Could not start UDP transport on port 5060");
    // The port named in the message plays no part: the UDP port becomes 10001 even though 5060
    // failed.
    QCOMPARE(configuredUdpPort(core), 10001);
    // A TCP failure moves the same configured UDP port, here from 10001 to 10002.
    EngineCallBacks::Wrapper::display_message(core, "Could not start TCP transport on port 10001");
    QCOMPARE(configuredUdpPort(core), 10002);
    // Any other message leaves the port where the last failure put it.
    EngineCallBacks::Wrapper::display_message(core, "Registration successful");
    QCOMPARE(configuredUdpPort(core), 10002);
    engine.Deinit();
}

void tst_EngineCallbacks::nameServersOfTheMonitorThenPublicOnes()
{
    PhoneThread engine;
    // With no core yet, the list is empty rather than just the public servers.
    QVERIFY(engine.d_func()->updateDnsServers().isEmpty()); // no core yet
    engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    // The fake monitor knows one name server.
    const QStringList expected =
        QStringList {QStringLiteral("127.0.0.53")} + PhoneThreadPrivate::publicDnsServers();
    // The monitor's servers come first, and the public servers are appended after them.
    QCOMPARE(engine.d_func()->updateDnsServers(), expected);
    // Two public entries, so the expected list holds three in total.
    QCOMPARE(PhoneThreadPrivate::publicDnsServers().size(), 2);
    engine.Deinit();
    // After Deinit the core is gone again, and so is the list.
    QVERIFY(engine.d_func()->updateDnsServers().isEmpty());
}

QTEST_GUILESS_MAIN(tst_EngineCallbacks)
#include "tst_enginecallbacks.moc"
