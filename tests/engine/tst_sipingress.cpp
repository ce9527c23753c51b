#include "enginethreadfixture.h"
#include "fakenetworkpath.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "scriptedregistrar.h"
#include "sipregistrarresolver.h"
#include "sipsocketfilter.h"

#include <QRandomGenerator>
#include <QUdpSocket>
#include <QtTest>

#include <sys/ioctl.h>

// Hostile SIP against the engine with a registered line: datagrams that
// crashed, hung or silenced the program, sent by a stranger straight to its
// SIP port, relayed by the registrar from a caller, or forged on the
// registrar's own address. After each the program is alive, the line is still
// registered and a colleague's call still rings.
class TestSipIngress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void strangersDatagramsAreDropped_data();
    void strangersDatagramsAreDropped();
    void hostileCallsRelayedByTheRegistrar_data();
    void hostileCallsRelayedByTheRegistrar();
    void forgedDatagramsOnTheRegistrarsAddress_data();
    void forgedDatagramsOnTheRegistrarsAddress();
    void oddButSoundCallersRing_data();
    void oddButSoundCallersRing();
    void floodOfInvitesLocksNobodyOut();
    void failedRegistrationIsTriedAgain();
    void refusedCredentialsAreNotSentAgain_data();
    void refusedCredentialsAreNotSentAgain();
    void nothingIsAdmittedBeforeAnAccount();
    void operatorsHostsAreAdmittedFromAnyPort_data();
    void operatorsHostsAreAdmittedFromAnyPort();
    void registrarsAddressFromAnotherPortRings();
    void operatorsHostsAreLookedUpAgain();
    void idleIterationsLeaveTheSocketOpen();

private:
    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    bool activateAtKamailio(EngineThreadFixture &fixture, const QString &user);
    bool activateAtScripted(EngineThreadFixture &fixture, ScriptedRegistrar &registrar);
    // A colleague registered at kamailio calls `user`: the engine reports the
    // call and the colleague hears it ring; then the colleague hangs up.
    bool colleagueRingsThroughKamailio(EngineThreadFixture &fixture, const QString &user);
    bool colleagueRingsThroughScripted(EngineThreadFixture &fixture, ScriptedRegistrar &registrar);
    // The registration is refreshed and answered.
    static bool stillRegistered(EngineThreadFixture &fixture);

    RegisteredRig m_rig;
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
};

namespace {

// Where strangers send from: an address of the loopback network that no
// registrar of these tests uses.
const QHostAddress strangersAddress(QStringLiteral("127.0.0.2"));

// The operator's name service as the tests write it: service records and
// addresses by name, answered on the next turn of the event loop as a
// resolver would. Answers can change between looks.
struct OperatorDns
{
    QMap<QString, QStringList> services;
    QMap<QString, QList<QHostAddress>> addresses;

    SipRegistrarResolver::Lookups lookups()
    {
        SipRegistrarResolver::Lookups lookups;
        lookups.services = [this](const QString &name, QObject *context,
                                  std::function<void(const QStringList &)> answer) {
            QTimer::singleShot(0, context, [answer, targets = services.value(name)] { answer(targets); });
        };
        lookups.addresses = [this](const QString &host, QObject *context,
                                   std::function<void(const QList<QHostAddress> &)> answer) {
            QTimer::singleShot(0, context, [answer, found = addresses.value(host)] { answer(found); });
        };
        return lookups;
    }
};

// An operator's domain with three hosts: the domain's own address and two
// targets of its SIP service records.
void fillOperatorDns(OperatorDns &dns)
{
    dns.services.insert(QStringLiteral("_sip._udp.operator.zel.test"),
                        {QStringLiteral("sbc1.operator.zel.test"), QStringLiteral("sbc2.operator.zel.test")});
    dns.addresses.insert(QStringLiteral("operator.zel.test"), {QHostAddress(QStringLiteral("127.0.0.5"))});
    dns.addresses.insert(QStringLiteral("sbc1.operator.zel.test"),
                         {QHostAddress(QStringLiteral("127.0.0.3"))});
    dns.addresses.insert(QStringLiteral("sbc2.operator.zel.test"),
                         {QHostAddress(QStringLiteral("127.0.0.4"))});
}

// A call of its own: the SIP library takes a Call-ID it has seen before for
// a repeat.
int callSequence()
{
    return int(QRandomGenerator::global()->bounded(1000000, 2000000));
}

QList<QHostAddress> sorted(QList<QHostAddress> addresses)
{
    std::sort(addresses.begin(), addresses.end(),
              [](const QHostAddress &a, const QHostAddress &b) { return a.toString() < b.toString(); });
    return addresses;
}

// Nothing waits to be read in the engine's SIP sockets on `port`.
bool nothingQueued(quint16 port)
{
    const QList<int> sockets = SipSocketFilter::udpSocketsOnPort(port);
    return !sockets.isEmpty() && std::all_of(sockets.begin(), sockets.end(), [](int socket) {
        int next = 0;
        // The size of the datagram at the head of the queue; no datagram sent here is empty.
        return ::ioctl(socket, FIONREAD, &next) == 0 && next == 0;
    });
}

int sipPortOf(const PhoneThread &engine)
{
    LinphoneTransports *used = linphone_core_get_transports_used(engine.d_func()->GetCore());
    const int port = linphone_transports_get_udp_port(used);
    linphone_transports_unref(used);
    return port;
}

const QByteArray sdp = "v=0\r\no=m 1 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                       "m=audio 40000 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\n";

// A request to `target` (host:port of its next hop) for alice at `domain`,
// with the parts a row changes. Fields left empty take sound values; a
// Content-Length given is written as it is.
struct Request
{
    QByteArray method = "INVITE";
    QByteArray uriSuffix;
    QByteArray from = "\"Mallory\" <sip:mallory@127.0.0.1>";
    QByteArray contentType = "application/sdp";
    QByteArray body = sdp;
    QByteArray contentLength;
    QByteArray extra;

    QByteArray build(const QByteArray &requestUri, quint16 viaPort, int sequence) const
    {
        const QByteArray number = QByteArray::number(sequence);
        return method + ' ' + requestUri + uriSuffix
            + " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(viaPort)
            + ";branch=z9hG4bK-hostile-" + number + ";rport\r\nMax-Forwards: 70\r\nFrom: " + from + ";tag=h"
            + number + "\r\nTo: <sip:alice@127.0.0.1>\r\nCall-ID: hostile-" + number + "\r\nCSeq: 1 " + method
            + "\r\nContact: <sip:mallory@127.0.0.1:" + QByteArray::number(viaPort) + ">\r\n" + extra
            + "Content-Type: " + contentType + "\r\nContent-Length: "
            + (contentLength.isEmpty() ? QByteArray::number(body.size()) : contentLength) + "\r\n\r\n" + body;
    }
};

QByteArray parameters(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += ";p" + QByteArray::number(i) + '=' + QByteArray::number(i);
    return text;
}

// The shapes that crashed, hung or silenced the program, by name.
QMap<QString, Request> hostileRequests()
{
    QMap<QString, Request> requests;
    Request request;
    request.contentType = "multipart/mixed";
    requests.insert(QStringLiteral("multipart INVITE without boundary"), request);
    request.method = "OPTIONS";
    requests.insert(QStringLiteral("multipart OPTIONS without boundary"), request);
    request = Request();
    request.from = "\"" + QByteArray(2048, 'A') + "\" <sip:mallory@127.0.0.1>";
    requests.insert(QStringLiteral("display name of 2 KB"), request);
    request.from = "\"" + QByteArray(1024, 'A') + "\" <sip:mallory@127.0.0.1>";
    requests.insert(QStringLiteral("display name of 1 KB"), request);
    request = Request();
    request.from = "<sip:@127.0.0.1>";
    requests.insert(QStringLiteral("From with an empty user part"), request);
    request = Request();
    request.uriSuffix = parameters(2000);
    requests.insert(QStringLiteral("request URI with 2000 parameters"), request);
    request.uriSuffix = parameters(120);
    requests.insert(QStringLiteral("request URI with 120 parameters"), request);
    request = Request();
    request.from = "<sip:mallory@127.0.0.1" + parameters(200) + '>';
    requests.insert(QStringLiteral("From URI with 200 parameters"), request);
    request = Request();
    request.contentLength = "99999999";
    requests.insert(QStringLiteral("Content-Length 99999999"), request);
    request = Request();
    request.extra = "Content-Encoding: deflate\r\n";
    requests.insert(QStringLiteral("compressed body"), request);
    return requests;
}

// Deterministic mutations of a sound INVITE: bytes changed, cut, repeated,
// or runs of SIP's separators put in.
QList<QByteArray> mutatedInvites(const QByteArray &base, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QList<QByteArray> separators {";", "<", ">", "\"", "\r\n", ":", "@", ",", QByteArray(1, '\0'),
                                        "%", "\\"};
    QList<QByteArray> invites;
    for (int i = 0; i < count; ++i) {
        QByteArray datagram = base;
        const int edits = random.bounded(1, 9);
        for (int edit = 0; edit < edits && !datagram.isEmpty(); ++edit) {
            const int at = random.bounded(int(datagram.size()));
            const int kind = random.bounded(10);
            if (kind < 4)
                datagram[at] = char(random.bounded(256));
            else if (kind < 6)
                datagram.remove(at, random.bounded(1, 21));
            else if (kind < 8)
                datagram.insert(at,
                                datagram.mid(random.bounded(int(datagram.size())), random.bounded(1, 51)));
            else
                datagram.insert(
                    at,
                    separators.at(random.bounded(int(separators.size()))).repeated(random.bounded(1, 31)));
        }
        invites.append(datagram);
    }
    return invites;
}

// The caller of the INVITEs that show earlier datagrams were dropped.
const QString admittedCaller = QStringLiteral("2001");

QStringList callersOf(const QSignalSpy &trying)
{
    QStringList callers;
    for (const QList<QVariant> &call : trying)
        callers.append(call.at(0).value<CallDescription>().number());
    return callers;
}

// The callers whose calls rang once a sound INVITE sent from `admitted`
// straight to the SIP port rang; then every call is ended. The socket hands
// its datagrams over in the order they came, so any datagram sent before it
// and let through has rung by then: nobody waits a while for nothing to happen.
QStringList callersOnceAdmittedRings(EngineThreadFixture &fixture, const QHostAddress &admitted,
                                     const QSignalSpy &trying)
{
    QUdpSocket socket;
    if (!socket.bind(admitted, 0))
        return {QStringLiteral("(cannot send from %1)").arg(admitted.toString())};
    const quint16 port = quint16(sipPortOf(fixture.engine));
    Request request;
    request.from = "<sip:" + admittedCaller.toLatin1() + "@127.0.0.1>";
    socket.writeDatagram(
        request.build("sip:alice@127.0.0.1:" + QByteArray::number(port), socket.localPort(), callSequence()),
        QHostAddress::LocalHost, port);
    const bool rang = QTest::qWaitFor([&] { return callersOf(trying).contains(admittedCaller); }, 10000);
    for (const QList<QVariant> &call : trying)
        fixture.engine.TerminateCall(call.at(0).value<CallDescription>().id());
    QStringList callers = callersOf(trying);
    if (!rang)
        callers.append(QStringLiteral("(%1 did not ring)").arg(admittedCaller));
    if (!QTest::qWaitFor([&] { return fixture.engine.GetCallStatuses().isEmpty(); }, 10000))
        callers.append(QStringLiteral("(calls left)"));
    return callers;
}

} // namespace

void TestSipIngress::initTestCase()
{
    Zadedodev::RegisterTypes();
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    Platform::NetworkAccessibility::setImplFactory(m_network->factory());
    QVERIFY(m_rig.start());
}

void TestSipIngress::cleanupTestCase()
{
    m_rig = {};
    Platform::NetworkAccessibility::setImplFactory({});
}

bool TestSipIngress::activateAtKamailio(EngineThreadFixture &fixture, const QString &user)
{
    fixture.engine.ActivateAccount(identity(user), QStringLiteral("secret"));
    return QTest::qWaitFor(
        [&] { return fixture.engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED; },
        10000);
}

bool TestSipIngress::activateAtScripted(EngineThreadFixture &fixture, ScriptedRegistrar &registrar)
{
    fixture.engine.ActivateAccount(registrar.identityOf(QStringLiteral("alice")), QStringLiteral("secret"));
    return QTest::qWaitFor(
        [&] { return fixture.engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED; },
        10000);
}

bool TestSipIngress::stillRegistered(EngineThreadFixture &fixture)
{
    QSignalSpy refreshed(&fixture.engine, &PhoneThread::activationRefresh);
    fixture.engine.AccountRegistrationRefresh();
    return QTest::qWaitFor([&] { return refreshed.count() > 0; }, 10000)
        && fixture.engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED;
}

bool TestSipIngress::colleagueRingsThroughKamailio(EngineThreadFixture &fixture, const QString &user)
{
    SipTestCore colleague({QStringLiteral("colleague")});
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    if (!colleague.invite(identity(user)))
        return false;
    const bool rang = QTest::qWaitFor(
        [&] { return trying.count() == 1 && colleague.lastCallState() == LinphoneCallStateOutgoingRinging; },
        10000);
    colleague.terminate();
    return QTest::qWaitFor([&] { return fixture.engine.GetCallStatuses().isEmpty(); }, 10000) && rang;
}

bool TestSipIngress::colleagueRingsThroughScripted(EngineThreadFixture &fixture, ScriptedRegistrar &registrar)
{
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    const QByteArray callId = registrar.invite();
    const bool rang =
        QTest::qWaitFor([&] { return trying.count() == 1 && registrar.ringing(callId); }, 10000);
    registrar.cancel(callId);
    return QTest::qWaitFor([&] { return fixture.engine.GetCallStatuses().isEmpty(); }, 10000) && rang;
}

void TestSipIngress::strangersDatagramsAreDropped_data()
{
    QTest::addColumn<QString>("shape");
    const QMap<QString, Request> requests = hostileRequests();
    for (auto it = requests.begin(); it != requests.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
    // A sound INVITE from a stranger would ring, and a re-INVITE would move the audio.
    QTest::newRow("sound INVITE") << QString();
}

// Strangers' datagrams straight to the SIP port never reach the library: the
// registrar's is the only address the socket admits.
void TestSipIngress::strangersDatagramsAreDropped()
{
    QFETCH(QString, shape);
    EngineThreadFixture fixture;
    QVERIFY(activateAtKamailio(fixture, QStringLiteral("alice")));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);

    QUdpSocket stranger;
    QVERIFY(stranger.bind(strangersAddress, 0));
    const quint16 port = quint16(sipPortOf(fixture.engine));
    const Request request = shape.isEmpty() ? Request() : hostileRequests().value(shape);
    const QByteArray datagram =
        request.build("sip:alice@127.0.0.1:" + QByteArray::number(port), stranger.localPort(), 1);
    stranger.writeDatagram(datagram, QHostAddress::LocalHost, port);
    QCOMPARE(callersOnceAdmittedRings(fixture, QHostAddress(QHostAddress::LocalHost), trying),
             QStringList {admittedCaller});

    QVERIFY(stillRegistered(fixture));
    QVERIFY(colleagueRingsThroughKamailio(fixture, QStringLiteral("alice")));
    fixture.engine.DeactivateAccount();
}

void TestSipIngress::hostileCallsRelayedByTheRegistrar_data()
{
    // Shapes kamailio relays as they are; it refuses a multipart body without
    // boundary and a From of 200 parameters itself, which the forged rows cover.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("display name of 2 KB")
        << "\"" + QByteArray(2048, 'A') + "\" <sip:mallory@127.0.0.1>" << QByteArray("application/sdp");
    QTest::newRow("display name of 1 KB")
        << "\"" + QByteArray(1024, 'A') + "\" <sip:mallory@127.0.0.1>" << QByteArray("application/sdp");
    QTest::newRow("From URI with 40 parameters")
        << "<sip:mallory@127.0.0.1" + parameters(40) + '>' << QByteArray("application/sdp");
}

// A caller's INVITE that the registrar relays comes from the registrar's own
// address: the screen refuses the shapes the library cannot read.
void TestSipIngress::hostileCallsRelayedByTheRegistrar()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, contentType);
    EngineThreadFixture fixture;
    QVERIFY(activateAtKamailio(fixture, QStringLiteral("alice")));
    const quint64 refusedBefore = fixture.engine.d_func()->GetIngressGuard().refusedDatagrams();

    QUdpSocket caller;
    QVERIFY(caller.bind(QHostAddress::LocalHost, 0));
    Request request;
    request.from = from;
    request.contentType = contentType;
    // A transaction of its own: the registrar absorbs a repeat of an earlier one.
    caller.writeDatagram(request.build(identity(QStringLiteral("alice")).toLatin1(), caller.localPort(),
                                       int(QRandomGenerator::global()->bounded(1000000))),
                         QHostAddress::LocalHost, quint16(m_rig.port()));
    // The registrar relays it (and resends it while nobody answers).
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.d_func()->GetIngressGuard().refusedDatagrams() > refusedBefore,
                             5000);

    QVERIFY(stillRegistered(fixture));
    QVERIFY(colleagueRingsThroughKamailio(fixture, QStringLiteral("alice")));
    fixture.engine.DeactivateAccount();
}

void TestSipIngress::forgedDatagramsOnTheRegistrarsAddress_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    const QMap<QString, Request> requests = hostileRequests();
    const QByteArray uri = "sip:alice@127.0.0.1";
    int sequence = 0;
    for (auto it = requests.begin(); it != requests.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << QList<QByteArray> {it.value().build(uri, 5060, ++sequence)};
    Request sound;
    QByteArray halfMessage = sound.build(uri, 5060, ++sequence);
    halfMessage.chop(sdp.size() / 2);
    QTest::newRow("half a message, then a keep-alive") << QList<QByteArray> {halfMessage, "\r\n\r\n"};
    QTest::newRow("headers without their end, then a sound INVITE")
        << QList<QByteArray> {"INVITE sip:alice@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1",
                              sound.build(uri, 5060, ++sequence)};
    const QByteArray first = sound.build(uri, 5060, ++sequence);
    QTest::newRow("two messages in one datagram")
        << QList<QByteArray> {first + sound.build(uri, 5060, ++sequence)};
    QTest::newRow("60 KB of text") << QList<QByteArray> {QByteArray(60000, 'x')};
    QTest::newRow("lone line feed") << QList<QByteArray> {"\n"};
    QTest::newRow("a thousand mutated INVITEs")
        << mutatedInvites(sound.build(uri, 5060, ++sequence), 1000, 38);
}

// Datagrams forged on the registrar's own address pass the kernel's filter;
// the screen takes them off the queue before the library reads.
void TestSipIngress::forgedDatagramsOnTheRegistrarsAddress()
{
    QFETCH(QList<QByteArray>, datagrams);
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    QVERIFY(activateAtScripted(fixture, registrar));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);

    for (const QByteArray &datagram : datagrams) {
        registrar.sendToClient(datagram);
        // A pace the socket's buffer keeps up with: a burst beyond it is lost in the kernel, not screened.
        QTest::qWait(1);
    }
    // Read off, by the screen or by the library, one an iteration: a call sent
    // into a full queue would be lost in the kernel.
    const quint16 port = quint16(sipPortOf(fixture.engine));
    QTRY_VERIFY_WITH_TIMEOUT(nothingQueued(port), 60000);
    // A colleague's call relayed after them is answered once the library has
    // handled all of them: the socket keeps their order. (It may be turned
    // away busy when a forged call got through and rings.)
    const QByteArray colleague = registrar.inviteFrom("<sip:" + admittedCaller.toLatin1() + "@127.0.0.1>");
    QTRY_VERIFY_WITH_TIMEOUT(!registrar.answersTo(colleague).isEmpty(), 10000);
    const auto finalAnswer = [&] {
        const QList<int> answers = registrar.answersTo(colleague);
        return std::any_of(answers.begin(), answers.end(), [](int code) { return code >= 200; });
    };
    if (!finalAnswer())
        registrar.cancel(colleague);
    // Whatever got through the screen is a sound call of the forger, ended cleanly.
    for (const QList<QVariant> &call : std::as_const(trying)) {
        const auto description = call.at(0).value<CallDescription>();
        if (description.number() != admittedCaller)
            fixture.engine.TerminateCall(description.id());
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 10000);

    QVERIFY(stillRegistered(fixture));
    QVERIFY(colleagueRingsThroughScripted(fixture, registrar));
    fixture.engine.DeactivateAccount();
}

void TestSipIngress::oddButSoundCallersRing_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::newRow("no user part") << QByteArray("<sip:127.0.0.1>");
    QTest::newRow("display name of 200 bytes") << "\"" + QByteArray(200, 'A') + "\" <sip:mallory@127.0.0.1>";
    QTest::newRow("markup in the display name")
        << QByteArray("\"<b>Boss</b> <img src=x>\" <sip:100@127.0.0.1>");
    QTest::newRow("non-Latin display name") << QByteArray("\"Анна Петрова\" <sip:101@127.0.0.1>");
}

// Callers the screen lets through ring like any other, and the engine builds
// their call's description without fault.
void TestSipIngress::oddButSoundCallersRing()
{
    QFETCH(QByteArray, from);
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    QVERIFY(activateAtScripted(fixture, registrar));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    const QByteArray callId = registrar.inviteFrom(from);
    QTRY_VERIFY_WITH_TIMEOUT(trying.count() == 1 && registrar.ringing(callId), 10000);
    QVERIFY(trying.at(0).at(0).value<CallDescription>().incoming());
    registrar.cancel(callId);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 10000);
    fixture.engine.DeactivateAccount();
}

// A flood of INVITEs from strangers never reaches the library: no call, no
// missed call, and a colleague's call rings rather than meeting "486 Busy".
void TestSipIngress::floodOfInvitesLocksNobodyOut()
{
    EngineThreadFixture fixture;
    QVERIFY(activateAtKamailio(fixture, QStringLiteral("alice")));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    QSignalSpy ended(&fixture.engine, &PhoneThread::callTerminated);
    QSignalSpy failed(&fixture.engine, &PhoneThread::callError);

    const quint16 port = quint16(sipPortOf(fixture.engine));
    QList<std::shared_ptr<QUdpSocket>> strangers;
    for (int i = 0; i < 20; ++i) {
        strangers.append(std::make_shared<QUdpSocket>());
        QVERIFY(strangers.last()->bind(strangersAddress, 0));
    }
    for (int i = 0; i < 1000; ++i) {
        QUdpSocket &stranger = *strangers.at(i % strangers.size());
        stranger.writeDatagram(
            Request().build("sip:alice@127.0.0.1:" + QByteArray::number(port), stranger.localPort(), i),
            QHostAddress::LocalHost, port);
    }
    QVERIFY(colleagueRingsThroughKamailio(fixture, QStringLiteral("alice")));
    QCOMPARE(trying.count(), 1);
    QCOMPARE(ended.count() + failed.count(), 1);
    fixture.engine.DeactivateAccount();
}

// A registration the server fails is tried again after a pause that grows
// with each failure in a row; one success and the line is registered.
void TestSipIngress::failedRegistrationIsTriedAgain()
{
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    fixture.engine.d_func()->SetRegistrationRetryPauses(std::chrono::milliseconds(50),
                                                        std::chrono::milliseconds(400));
    const RegistrationRetry &retry = fixture.engine.d_func()->GetRegistrationRetry();
    registrar.refuseRegistrations(3, 503);
    QVERIFY(activateAtScripted(fixture, registrar));
    QCOMPARE(registrar.refusedRegistrations(), 3);
    QCOMPARE(fixture.activationSignals.count(QStringLiteral("activationError")), 3);
    // Back to the first pause after the success.
    QVERIFY(!retry.pending());
    QCOMPARE(retry.nextPause(), std::chrono::milliseconds(50));

    // A forged or lost answer to a refresh costs no more than the longest pause.
    registrar.refuseRegistrations(1, 500);
    fixture.engine.AccountRegistrationRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(registrar.refusedRegistrations(), 4, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              5000);
    QVERIFY(colleagueRingsThroughScripted(fixture, registrar));

    // Gone with the account.
    registrar.refuseRegistrations(100, 503);
    fixture.engine.AccountRegistrationRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(retry.pending(), 5000);
    fixture.engine.DeactivateAccount();
    QVERIFY(!retry.pending());
}

void TestSipIngress::refusedCredentialsAreNotSentAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("triedAgain");
    // 401: kamailio refuses a wrong password; the others come from the scripted registrar.
    QTest::newRow("wrong password (401)") << 401 << false;
    QTest::newRow("forbidden (403)") << 403 << false;
    QTest::newRow("server error (500)") << 500 << true;
    QTest::newRow("service unavailable (503)") << 503 << true;
    QTest::newRow("request timeout (408)") << 408 << true;
}

// Credentials the registrar refused are refused again: the line stays in
// error and nothing sends them again, while a failure of the server or a
// timeout is tried again after its pause.
void TestSipIngress::refusedCredentialsAreNotSentAgain()
{
    QFETCH(int, code);
    QFETCH(bool, triedAgain);
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    fixture.engine.d_func()->SetRegistrationRetryPauses(std::chrono::milliseconds(50),
                                                        std::chrono::milliseconds(50));
    const RegistrationRetry &retry = fixture.engine.d_func()->GetRegistrationRetry();
    QSignalSpy errors(&fixture.engine, &PhoneThread::activationError);
    const qsizetype kamailioBefore = m_rig.registersLogged();
    QVERIFY(kamailioBefore >= 0);
    const auto registersSent = [&]() -> qsizetype {
        if (code != 401)
            return registrar.refusedRegistrations();
        const qsizetype logged = m_rig.registersLogged();
        return logged < 0 ? -1 : logged - kamailioBefore;
    };
    if (code == 401) {
        fixture.engine.ActivateAccount(identity(QStringLiteral("ivan")), QStringLiteral("not the password"));
    } else {
        registrar.refuseRegistrations(1000, code);
        fixture.engine.ActivateAccount(registrar.identityOf(QStringLiteral("alice")),
                                       QStringLiteral("secret"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    const auto error = errors.at(0).at(2).value<ActivationErrors::TYPE>();
    QCOMPARE(error == ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR, !triedAgain);
    QCOMPARE(retry.pending(), triedAgain);
    const qsizetype sentAtError = registersSent();
    QVERIFY(sentAtError > 0);
    if (triedAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(registersSent() > sentAtError, 5000);
    } else {
        // Switched off (queued, after the library's report): with no retry
        // pending, the library's own refresher, which would send them again a
        // minute later, has nothing left to send.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.engine.RegisterEnabled(), 5000);
        QVERIFY(!retry.pending());
        QCOMPARE(registersSent(), sentAtError);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(fixture.engine.GetActivationStatus().state(), ActivationStatus::STATE_ERROR);
        QCOMPARE(fixture.engine.GetActivationStatus().error(),
                 std::optional<ActivationErrors::TYPE>(ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR));
        if (code == 401) {
            // Other credentials register the line again.
            fixture.engine.DeactivateAccount();
            fixture.engine.ActivateAccount(identity(QStringLiteral("ivan")), RegisteredRig::kPassword);
            QTRY_COMPARE_WITH_TIMEOUT(fixture.engine.GetActivationStatus().state(),
                                      ActivationStatus::STATE_ACTIVATED, 10000);
        }
    }
    fixture.engine.DeactivateAccount();
}

// Before an account exists there is no registrar, and no address is admitted.
void TestSipIngress::nothingIsAdmittedBeforeAnAccount()
{
    EngineThreadFixture fixture;
    QVERIFY(fixture.engine.d_func()->GetIngressGuard().admittedAddresses().isEmpty());
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    QVERIFY(activateAtScripted(fixture, registrar));
    QCOMPARE(fixture.engine.d_func()->GetIngressGuard().admittedAddresses(),
             QList<QHostAddress>({QHostAddress(QHostAddress::LocalHost)}));
    fixture.engine.DeactivateAccount();
}

void TestSipIngress::operatorsHostsAreAdmittedFromAnyPort_data()
{
    QTest::addColumn<QHostAddress>("sender");
    QTest::addColumn<bool>("rings");
    QTest::newRow("the domain's own address") << QHostAddress(QStringLiteral("127.0.0.5")) << true;
    QTest::newRow("the first target of its service records")
        << QHostAddress(QStringLiteral("127.0.0.3")) << true;
    QTest::newRow("a second target of its service records")
        << QHostAddress(QStringLiteral("127.0.0.4")) << true;
    QTest::newRow("a stranger") << strangersAddress << false;
}

// An operator answers and calls from every host of its domain's service
// records, each from any port: a sound INVITE from any of them rings, from
// anyone else it never reaches the library. The account names a port, and
// the service records count all the same.
void TestSipIngress::operatorsHostsAreAdmittedFromAnyPort()
{
    QFETCH(QHostAddress, sender);
    QFETCH(bool, rings);
    OperatorDns dns;
    fillOperatorDns(dns);
    EngineThreadFixture fixture;
    fixture.engine.d_func()->SetOperatorLookups(dns.lookups());
    fixture.engine.ActivateAccount(QStringLiteral("sip:alice@operator.zel.test:5070"),
                                   QStringLiteral("secret"));
    const QList<QHostAddress> operatorHosts {QHostAddress(QStringLiteral("127.0.0.3")),
                                             QHostAddress(QStringLiteral("127.0.0.4")),
                                             QHostAddress(QStringLiteral("127.0.0.5"))};
    QTRY_COMPARE_WITH_TIMEOUT(sorted(fixture.engine.d_func()->GetIngressGuard().admittedAddresses()),
                              operatorHosts, 5000);
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);

    QUdpSocket socket;
    QVERIFY(socket.bind(sender, 0));
    const quint16 port = quint16(sipPortOf(fixture.engine));
    socket.writeDatagram(Request().build("sip:alice@127.0.0.1:" + QByteArray::number(port),
                                         socket.localPort(), callSequence()),
                         QHostAddress::LocalHost, port);
    if (rings) {
        QTRY_COMPARE_WITH_TIMEOUT(trying.count(), 1, 5000);
        fixture.engine.TerminateCall(trying.at(0).at(0).value<CallDescription>().id());
        QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 10000);
    } else {
        QCOMPARE(callersOnceAdmittedRings(fixture, operatorHosts.first(), trying),
                 QStringList {admittedCaller});
    }
    fixture.engine.DeactivateAccount();
}

// A registrar's proxy may send a new request from another port than the one
// it answers from.
void TestSipIngress::registrarsAddressFromAnotherPortRings()
{
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    QVERIFY(activateAtScripted(fixture, registrar));
    QSignalSpy trying(&fixture.engine, &PhoneThread::callTryCalling);
    QUdpSocket otherPort;
    QVERIFY(otherPort.bind(QHostAddress::LocalHost, 0));
    QVERIFY(otherPort.localPort() != registrar.port());
    const quint16 port = quint16(sipPortOf(fixture.engine));
    otherPort.writeDatagram(Request().build("sip:alice@127.0.0.1:" + QByteArray::number(port),
                                            otherPort.localPort(), callSequence()),
                            QHostAddress::LocalHost, port);
    QTRY_COMPARE_WITH_TIMEOUT(trying.count(), 1, 5000);
    fixture.engine.TerminateCall(trying.at(0).at(0).value<CallDescription>().id());
    QTRY_VERIFY_WITH_TIMEOUT(fixture.engine.GetCallStatuses().isEmpty(), 10000);
    QVERIFY(stillRegistered(fixture));
    fixture.engine.DeactivateAccount();
}

// When the network changes, the operator's names are looked up again: a
// host that left the service records is no longer admitted, a new one is.
void TestSipIngress::operatorsHostsAreLookedUpAgain()
{
    OperatorDns dns;
    fillOperatorDns(dns);
    EngineThreadFixture fixture;
    fixture.engine.d_func()->SetOperatorLookups(dns.lookups());
    fixture.engine.ActivateAccount(QStringLiteral("sip:alice@operator.zel.test"), QStringLiteral("secret"));
    const SipIngressGuard &guard = fixture.engine.d_func()->GetIngressGuard();
    QTRY_COMPARE_WITH_TIMEOUT(guard.admittedAddresses().size(), 3, 5000);
    // The network path that counts is the route to them.
    QTRY_COMPARE_WITH_TIMEOUT(sorted(m_network->routeDestinations()), sorted(guard.admittedAddresses()),
                              5000);

    dns.addresses.insert(QStringLiteral("sbc2.operator.zel.test"),
                         {QHostAddress(QStringLiteral("127.0.0.6"))});
    m_network->setPath(Platform::NetworkAccessibilityBits::Wired, "another network");
    QTRY_COMPARE_WITH_TIMEOUT(sorted(guard.admittedAddresses()),
                              QList<QHostAddress>({QHostAddress(QStringLiteral("127.0.0.3")),
                                                   QHostAddress(QStringLiteral("127.0.0.5")),
                                                   QHostAddress(QStringLiteral("127.0.0.6"))}),
                              5000);
    QTRY_COMPARE_WITH_TIMEOUT(sorted(m_network->routeDestinations()), sorted(guard.admittedAddresses()),
                              5000);
    fixture.engine.DeactivateAccount();
    m_network->setPath(Platform::NetworkAccessibilityBits::Wired, "first address");
}

// With nothing refused lately the socket stays open through the screen and
// the iteration alike: a socket shut even for the screen's moment drops what
// arrives then (the ACK of a 200, on a loaded machine), and a dialog left
// waiting for its ACK refuses the peer's next requests.
void TestSipIngress::idleIterationsLeaveTheSocketOpen()
{
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    EngineThreadFixture fixture;
    QVERIFY(activateAtScripted(fixture, registrar));
    // The engine's own timer stops; the test iterates.
    fixture.engine.d_func()->Stop();
    const int sockets = int(SipSocketFilter::udpSocketsOnPort(quint16(sipPortOf(fixture.engine))).size());
    QVERIFY(sockets > 0);
    const SipIngressGuard &guard = fixture.engine.d_func()->GetIngressGuard();
    const quint64 before = guard.filtersSet();
    constexpr int iterations = 10;
    for (int i = 0; i < iterations; ++i)
        fixture.engine.d_func()->PhoneLoop();
    QCOMPARE(guard.filtersSet() - before, quint64(0));
    fixture.engine.d_func()->Start();
    fixture.engine.DeactivateAccount();
}

QTEST_GUILESS_MAIN(TestSipIngress)
#include "tst_sipingress.moc"
