#pragma once

#include <QMetaType>
#include <QString>

#include <array>

// The SIP transport setting: the local port of each transport (a port, -1 for
// a random one, 0 for off) and whether IPv6 is off. Stored as a JSON array text.
class Transport
{
public:
    enum Proto { UDP = 0, TCP = 1, TLS = 2 };

    Transport() = default;
    Transport(Proto proto, int port);
    Transport(int udp, int tcp, int tls, bool ipv6Disabled);

    void setPort(Proto proto, int port);
    int port(Proto proto) const;
    void disableIPv6(bool disabled) { m_ipv6Disabled = disabled; }
    bool ipv6Disabled() const { return m_ipv6Disabled; }
    bool portsValid() const;

    QString toString() const;
    static Transport fromString(const QString &text);

    bool operator==(const Transport &other) const
    {
        return m_ports == other.m_ports && m_ipv6Disabled == other.m_ipv6Disabled;
    }
    bool operator!=(const Transport &other) const { return !(*this == other); }

private:
    std::array<int, 3> m_ports {0, 0, 0};
    bool m_ipv6Disabled = false;
};

Q_DECLARE_METATYPE(Transport)
