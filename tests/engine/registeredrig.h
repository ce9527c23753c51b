#pragma once

#include "engineundertest.h"
#include "sipprig.h"

#include <QTest>

#include <memory>

// A kamailio registrar with digest authentication on a port of its own, and the
// cores of one test registered at it. The engine's local conference needs a
// registered account: without one the library's session contact is invalid.
class RegisteredRig
{
public:
    bool start()
    {
        m_kamailio = SipRig::startKamailioOnFreePort(m_port, true);
        return m_kamailio != nullptr;
    }

    QString identityOf(const QString &user) const
    {
        return QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(m_port);
    }

    // A display name, when given, travels in the From of the core's calls.
    void enrol(SipTestCore &core, const QString &user, const QString &displayName = QString()) const
    {
        const QString identity = displayName.isEmpty()
            ? identityOf(user)
            : QStringLiteral("\"%1\" <%2>").arg(displayName, identityOf(user));
        core.addAccount(identity, QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(m_port), true,
                        QStringLiteral("secret"));
    }

    static bool registered(const SipTestCore &core)
    {
        return QTest::qWaitFor([&core] { return core.registrationState() == LinphoneRegistrationOk; }, 10000);
    }

private:
    int m_port = 0;
    std::unique_ptr<PeerProcess> m_kamailio;
};
