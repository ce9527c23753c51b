#pragma once

#include "networkaccessibilitystate.h"

#include <QStringList>

#include <functional>

namespace Platform {

// Sinks that an implementation calls; they may be called on any thread.
using NetworkAccessibilityStateGetter = std::function<void(unsigned int)>;
using NetworkAccessibilityDnsServersGetter = std::function<void(QStringList)>;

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
};

} // namespace Private
} // namespace Platform
