#pragma once

#include "networkaccessibilitystate.h"
#include "routesource.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

namespace Platform::Private::Linux {

// The network path that carries the program's traffic, read from the
// interfaces and the kernel's routes: for each address family, the route
// the kernel takes to a destination out on the internet, its interface and
// that interface's own address. The kernel is asked which route it takes
// (its policy rules included, which is where full tunnels live); where it
// cannot be asked, the main table tells (the longest prefix that covers the
// destination, then the lowest metric: a default route, or the two halves a
// full-tunnel VPN puts over it). Interfaces that carry none of it (a container's
// bridge, a VPN that routes only its own networks, a second link) are no
// part of the path, and neither are IPv6 temporary addresses, which rotate
// daily without moving the line. Without any such route (a network with
// only its own subnets) every interface that is up with a routable address
// counts, as the traffic may leave through any of them.
//
// Plain data: built from what the system says (`fromSystem`) or from what a
// test writes.
class TrafficPath
{
public:
    struct Address
    {
        QHostAddress ip;
        int prefixLength = 0;
        // An IPv6 privacy address, replaced by the system now and then.
        bool temporary = false;
    };
    struct Interface
    {
        QString name;
        NetworkAccessibilityState kind = NetworkAccessibilityBits::Other;
        // Up and running, and not loopback.
        bool usable = false;
        // In the system's order: the primary address of a family first.
        QList<Address> addresses;
    };
    struct Route
    {
        QString interface;
        QHostAddress destination;
        int prefixLength = 0;
        QHostAddress gateway;
        quint32 metric = 0;
        // The kernel's own answer for the destination: it carries the
        // traffic whatever the interface list says of it, sent from
        // `source` when the interface is not listed.
        bool chosen = false;
        QHostAddress source;
    };

    TrafficPath(QList<Interface> interfaces, QList<Route> routes);
    static TrafficPath fromSystem();
    // The routes asked of `routes`, the main table's for a family it cannot
    // answer for.
    // For each family, the route to the first of `destinations` of that
    // family (the registrar's addresses) off this machine and its links,
    // else to one out on the internet.
    static TrafficPath fromSystem(RouteSource &routes, const QList<QHostAddress> &destinations = {});
    // The routes for a family that `routes` answered for; a family it could
    // not answer for is added to `unanswered`.
    static QList<Route> chosenRoutes(RouteSource &routes, const QList<QHostAddress> &destinations,
                                     QList<QAbstractSocket::NetworkLayerProtocol> *unanswered);

    static QList<Interface> fromQt(const QList<QNetworkInterface> &interfaces);
    // The routes of the kernel's main table, as /proc/net/route and
    // /proc/net/ipv6_route write them; routes that are down or refuse
    // traffic are left out.
    static QList<Route> routesFromProc(const QByteArray &ipv4Table, const QByteArray &ipv6Table);

    // The kinds of the interfaces that carry the traffic; with no interface
    // known at all, "other": nothing tells, and the network counts as there.
    NetworkAccessibilityState state() const;
    // What tells this path from another of the same kinds: the carrying
    // interfaces with their gateways and their own lasting addresses.
    QByteArray key() const;

private:
    struct Carrier
    {
        // Null for an interface only the kernel's answer names.
        const Interface *interface = nullptr;
        const Route *route = nullptr;
        QAbstractSocket::NetworkLayerProtocol family = QAbstractSocket::UnknownNetworkLayerProtocol;
    };

    QList<Carrier> carriers() const;
    const Interface *interfaceNamed(const QString &name) const;

    QList<Interface> m_interfaces;
    QList<Route> m_routes;
};

} // namespace Platform::Private::Linux
