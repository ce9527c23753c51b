/*
 * Converts between the transport and the flag bits; a port of 0 means off, and toTransport sets -1
 * for on.
 */
#include "transportflags.h"

namespace Interactor::TransportFlags {

int fromTransport(const Transport &transport)
{
    int flags = 0;
    if (transport.port(Transport::UDP) != 0)
        flags |= Udp;
    if (transport.port(Transport::TCP) != 0)
        flags |= Tcp;
    if (transport.ipv6Disabled())
        flags |= Ipv6Off;
    return flags;
}

std::optional<Transport> toTransport(int flags)
{
    // For example, flags 4 alone set neither bit and give no transport; flags 5 give UDP on, TCP
    // off, IPv6 off.
    if (!(flags & (Udp | Tcp)))
        return std::nullopt;
    Transport transport;
    transport.setPort(Transport::UDP, (flags & Udp) ? -1 : 0);
    transport.setPort(Transport::TCP, (flags & Tcp) ? -1 : 0);
    transport.setPort(Transport::TLS, 0);
    transport.disableIPv6(flags & Ipv6Off);
    return transport;
}

} // namespace Interactor::TransportFlags
