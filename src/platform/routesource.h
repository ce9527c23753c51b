#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

namespace Platform::Private::Linux {

// Where the kernel would send a packet for one destination: the route it
// really takes, after its policy rules (a full tunnel set up by rules, as
// wg-quick, NetworkManager's VPNs and exit nodes do, lives in a table of its
// own and is never seen in the main one).
class RouteSource
{
public:
    struct Route
    {
        QString interface;
        QHostAddress gateway;
        // The address the kernel sends from by default on that route.
        QHostAddress source;
        bool operator==(const Route &other) const
        {
            return interface == other.interface && gateway == other.gateway && source == other.source;
        }
    };
    struct Answer
    {
        // False when the kernel could not be asked: the caller has to find
        // the route some other way.
        bool answered = false;
        // None when the kernel has no route there.
        std::optional<Route> route;
    };

    virtual ~RouteSource() = default;
    virtual Answer routeTo(const QHostAddress &destination) = 0;
};

} // namespace Platform::Private::Linux
