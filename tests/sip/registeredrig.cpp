#include "registeredrig.h"

#include "peerwaits.h"
#include "sipprig.h"

#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>

const QString RegisteredRig::kPassword = QStringLiteral("secret");

bool RegisteredRig::start()
{
    // The result is null when the registrar did not come up, and start then returns false.
    m_kamailio = SipRig::startKamailioOnFreePort(m_port, true);
    return m_kamailio != nullptr;
}

QString RegisteredRig::identityOf(const QString &user) const
{
    return QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(m_port);
}

QString RegisteredRig::serverAddress() const
{
    return QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(m_port);
}

void RegisteredRig::enrol(SipTestCore &core, const QString &user, const QString &displayName) const
{
    const QString identity = displayName.isEmpty()
        ? identityOf(user)
        : QStringLiteral("\"%1\" <%2>").arg(displayName, identityOf(user));
    core.addAccount(identity, serverAddress(), true, kPassword);
}

bool RegisteredRig::registerCore(SipTestCore &core, const QString &user, const QString &displayName) const
{
    enrol(core, user, displayName);
    // The wait for registration lasts up to PeerWaits::kTimeoutMs.
    return registered(core);
}

std::unique_ptr<SipTestCore> RegisteredRig::registeredPeer(const SipTestCore::Options &options) const
{
    auto peer = std::make_unique<SipTestCore>(options);
    // The core registers under the name in its options. If that fails, the core is destroyed and
    // null is returned.
    if (!registerCore(*peer, options.name))
        return nullptr;
    return peer;
}

bool RegisteredRig::registered(const SipTestCore &core)
{
    return QTest::qWaitFor([&core] { return core.registrationState() == LinphoneRegistrationOk; },
                           PeerWaits::kTimeoutMs);
}

qsizetype RegisteredRig::registersLogged()
{
    // The registrar's one UDP worker logs requests in the order it reads them:
    // once the marker's line has arrived, so has every line before it.
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::LocalHost, 0))
        return -1;
    // Each call gets a new marker number, so a marker line left by an earlier call cannot end this
    // wait.
    const QString uri = QStringLiteral("sip:log-marker-%1@127.0.0.1").arg(++m_markers);
    const QByteArray request = QStringLiteral("OPTIONS %1 SIP/2.0\r\n"
                                              "Via: SIP/2.0/UDP 127.0.0.1:%2;branch=z9hG4bK-marker-%3\r\n"
                                              "Max-Forwards: 70\r\n"
                                              "From: <sip:rig@127.0.0.1>;tag=marker\r\n"
                                              "To: <%1>\r\n"
                                              "Call-ID: marker-%3@127.0.0.1\r\n"
                                              "CSeq: 1 OPTIONS\r\n"
                                              "Content-Length: 0\r\n\r\n")
                                   .arg(uri)
                                   .arg(socket.localPort())
                                   .arg(m_markers)
                                   .toLatin1();
    // A short write gives -1, just as a socket that could not bind does.
    if (socket.writeDatagram(request, QHostAddress::LocalHost, quint16(m_port)) != request.size())
        return -1;
    // The trailing space keeps marker-1 from matching the line of marker-10.
    const QByteArray line = "OPTIONS " + uri.toLatin1() + ' ';
    if (!QTest::qWaitFor([this, &line] { return m_kamailio->output().contains(line); },
                         PeerWaits::kTimeoutMs))
        return -1;
    // The count runs over the whole output, so it includes every REGISTER since the registrar
    // started.
    return m_kamailio->output().count("REGISTER sip:");
}
