#pragma once

#include "routesource.h"

namespace Platform::Private::Linux {

// Asks the kernel over rtnetlink (RTM_GETROUTE, as `ip route get` does) for
// the route to a destination. Needs no privileges; each question is one
// short exchange on a socket of its own.
class KernelRouteSource final : public RouteSource
{
public:
    Answer routeTo(const QHostAddress &destination) override;
};

} // namespace Platform::Private::Linux
