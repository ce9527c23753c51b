/*
 * Reads and writes the Transport setting. Ports are kept per transport, with any negative value
 * folded to -1. The whole setting round-trips as a compact JSON array such as [5060,-1,0,false].
 * Text that cannot be read gives a default Transport with every port 0.
 */
#include "transport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// Any negative port means a random one, so -5 becomes -1; 0 (off) and positive ports are kept as
// they are.
int normalisedPort(int port)
{
    return port < 0 ? -1 : port;
}

// An out-of-range proto is ignored by setPort and reads as port 0 through port().
bool validProto(int proto)
{
    return proto >= Transport::UDP && proto <= Transport::TLS;
}

// A JSON number that is a whole 32-bit value, else 0.
int portFromJson(const QJsonValue &value)
{
    // 5060 gives 5060, while 5060.5, the string "5060", or 3e10 each give 0, which turns the
    // transport off; -7 gives -1.
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return normalisedPort(int(number));
}

} // namespace

Transport::Transport(Proto proto, int port)
{
    setPort(proto, port);
}

Transport::Transport(int udp, int tcp, int tls, bool ipv6Disabled)
    : m_ports {normalisedPort(udp), normalisedPort(tcp), normalisedPort(tls)}
    , m_ipv6Disabled(ipv6Disabled)
{ }

void Transport::setPort(Proto proto, int port)
{
    if (validProto(proto))
        m_ports[size_t(proto)] = normalisedPort(port);
}

int Transport::port(Proto proto) const
{
    return validProto(proto) ? m_ports[size_t(proto)] : 0;
}

bool Transport::portsValid() const
{
    // -1 counts as in use, so only a setting with every transport at 0 is invalid.
    for (int port : m_ports) {
        if (port != 0)
            return true;
    }
    return false;
}

QString Transport::toString() const
{
    const QJsonArray array {m_ports[UDP], m_ports[TCP], m_ports[TLS], m_ipv6Disabled};
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

Transport Transport::fromString(const QString &text)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toLatin1(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    const QJsonArray array = document.array();
    // Fewer than three entries give the default; the fourth is optional, and a missing or non-bool
    // value means IPv6 stays on.
    if (array.size() < 3)
        return {};
    const bool ipv6Disabled = array.size() >= 4 && array.at(3).toBool(false);
    return Transport(portFromJson(array.at(0)), portFromJson(array.at(1)), portFromJson(array.at(2)),
                     ipv6Disabled);
}
