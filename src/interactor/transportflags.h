#pragma once

#include "transport.h"

#include <optional>

// The SIP transport as the settings screen offers it: one bit each for UDP on
// and TCP on (on a random local port), and one for IPv6 off. Higher bits mean
// nothing.
namespace Interactor::TransportFlags {

enum Flag : int {
    Udp = 1,
    Tcp = 2,
    Ipv6Off = 4,
};

// UDP or TCP on a fixed port counts as on.
int fromTransport(const Transport &transport);
// TLS always off; empty when the flags switch neither UDP nor TCP on.
std::optional<Transport> toTransport(int flags);

} // namespace Interactor::TransportFlags
