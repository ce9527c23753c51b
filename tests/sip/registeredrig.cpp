#include "registeredrig.h"

#include "peerwaits.h"
#include "sipprig.h"

#include <QTest>

const QString RegisteredRig::kPassword = QStringLiteral("secret");

bool RegisteredRig::start()
{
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
    return registered(core);
}

std::unique_ptr<SipTestCore> RegisteredRig::registeredPeer(const SipTestCore::Options &options) const
{
    auto peer = std::make_unique<SipTestCore>(options);
    if (!registerCore(*peer, options.name))
        return nullptr;
    return peer;
}

bool RegisteredRig::registered(const SipTestCore &core)
{
    return QTest::qWaitFor([&core] { return core.registrationState() == LinphoneRegistrationOk; },
                           PeerWaits::kTimeoutMs);
}
