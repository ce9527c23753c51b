#pragma once

#include "networkaccessibilitystate.h"

#include <QHostAddress>
#include <QList>
#include <QStringList>

#include <functional>

namespace Platform {

// Sinks that an implementation calls; they may be called on any thread.
using NetworkAccessibilityStateGetter = std::function<void(unsigned int)>;
using NetworkAccessibilityDnsServersGetter = std::function<void(QStringList)>;
// Told the state of a path that changed while its kinds stayed the same.
using NetworkAccessibilityPathGetter = std::function<void(unsigned int)>;

namespace Private {

// One platform watcher of the network path behind Platform::NetworkAccessibility.
class NetworkAccessibilityImplBase
{
public:
    virtual void start(NetworkAccessibilityStateGetter stateSink,
                       NetworkAccessibilityDnsServersGetter dnsSink) = 0;
    virtual void stop() = 0;
    virtual QStringList dnsServers() = 0;
    virtual NetworkAccessibilityState state() const = 0;
    virtual ~NetworkAccessibilityImplBase() = default;
    // Set before start(); a watcher that cannot tell one path from another
    // of the same kinds never calls it.
    virtual void setPathSink(NetworkAccessibilityPathGetter) { }
    // The hosts whose route is the path (the registrar's addresses); none:
    // a destination out on the internet. A watcher that cannot ask for a
    // route to a host ignores them.
    virtual void setRouteDestinations(const QList<QHostAddress> &) { }
};

} // namespace Private
} // namespace Platform
