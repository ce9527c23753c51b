/*
 * Finds which routes and interfaces carry outgoing traffic, and reduces them to an accessibility
 * state and a comparison key. fromSystem() asks a RouteSource for each family's route; a family it
 * cannot answer for takes the kernel's main table, parsed from /proc. These routes are paired by
 * name with Qt's interface list. carriers() picks at most one route per family, and state() and
 * key() both build on it. When no route qualifies, they fall back to every usable interface with a
 * routable address.
 */
#include "trafficpath.h"

#include "kernelroutesource.h"

#include <QFile>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>

namespace Platform::Private::Linux {

namespace {

using namespace NetworkAccessibilityBits;

// Routes flags of the kernel's tables.
constexpr quint32 routeUp = 0x0001;
constexpr quint32 routeRefuses = 0x0200;
// Each /proc table is read up to 1024 × 1024 bytes; anything beyond that is not parsed.
constexpr qint64 maxTableBytes = 1024 * 1024;

// Destinations out on the internet that no network routes specially.
const QHostAddress &probeFor(QAbstractSocket::NetworkLayerProtocol family)
{
    // Any family other than IPv4, AnyIPProtocol included, gets the IPv6 probe.
    static const QHostAddress v4(QStringLiteral("203.0.113.1"));
    static const QHostAddress v6(QStringLiteral("2001:db8::1"));
    return family == QAbstractSocket::IPv4Protocol ? v4 : v6;
}

bool isRoutable(const QHostAddress &address)
{
    return !address.isNull() && !address.isLoopback() && !address.isLinkLocal();
}

bool hasRoutableAddress(const TrafficPath::Interface &interface,
                        QAbstractSocket::NetworkLayerProtocol family = QAbstractSocket::AnyIPProtocol)
{
    return std::any_of(interface.addresses.begin(), interface.addresses.end(),
                       [family](const TrafficPath::Address &address) {
                           return isRoutable(address.ip)
                               && (family == QAbstractSocket::AnyIPProtocol
                                   || address.ip.protocol() == family);
                       });
}

// The addresses that last, written with their prefixes: the primary IPv4
// address (the kernel's source for traffic out), every IPv6 address but the
// temporary ones.
QList<QByteArray> lastingAddresses(const TrafficPath::Interface &interface,
                                   QAbstractSocket::NetworkLayerProtocol family)
{
    QList<QByteArray> written;
    for (const TrafficPath::Address &address : interface.addresses) {
        if (!isRoutable(address.ip) || address.temporary
            || (family != QAbstractSocket::AnyIPProtocol && address.ip.protocol() != family))
            continue;
        written << address.ip.toString().toLatin1() + '/' + QByteArray::number(address.prefixLength);
        if (family == QAbstractSocket::IPv4Protocol)
            break;
    }
    // Sorting keeps the result the same when the system only reorders its addresses.
    std::sort(written.begin(), written.end());
    return written;
}

NetworkAccessibilityState kindOf(const QNetworkInterface &interface)
{
    // Loopback maps to None, so it adds nothing when ORed in. Every type not named here counts as
    // Other.
    switch (interface.type()) {
    case QNetworkInterface::Loopback:
        return None;
    case QNetworkInterface::Ethernet:
        return Wired;
    case QNetworkInterface::Wifi:
        return Wifi;
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216:
        return Cellular;
    default:
        return Other;
    }
}

QList<QByteArray> fieldsOf(const QByteArray &line)
{
    // simplified() collapses the column padding, so each field is one element; an empty line gives
    // a single empty field and is skipped by the size checks.
    return line.simplified().split(' ');
}

quint32 hexValue(const QByteArray &text, bool *ok)
{
    return text.toUInt(ok, 16);
}

// 32 hexadecimal digits in network order.
QHostAddress ipv6FromHex(const QByteArray &text)
{
    if (text.size() != 32)
        return {};
    const QByteArray bytes = QByteArray::fromHex(text);
    // fromHex() skips characters that are not hex digits, so the byte count is checked again;
    // either failure gives a null address, and the caller skips the line.
    if (bytes.size() != 16)
        return {};
    Q_IPV6ADDR address;
    std::copy(bytes.begin(), bytes.end(), address.c);
    return QHostAddress(address);
}

QByteArray readTable(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty table, which yields no routes.
    return file.open(QIODevice::ReadOnly) ? file.read(maxTableBytes) : QByteArray();
}

} // namespace

TrafficPath::TrafficPath(QList<Interface> interfaces, QList<Route> routes)
    : m_interfaces(std::move(interfaces))
    , m_routes(std::move(routes))
{ }

TrafficPath TrafficPath::fromSystem()
{
    KernelRouteSource kernel;
    return fromSystem(kernel);
}

TrafficPath TrafficPath::fromSystem(RouteSource &routes, const QList<QHostAddress> &destinations)
{
    QList<QAbstractSocket::NetworkLayerProtocol> unanswered;
    QList<Route> found = chosenRoutes(routes, destinations, &unanswered);
    // A family that was answered, even with no route, never reads the tables. An unanswered family
    // takes all of that table's routes, because carriers() picks among them later.
    if (!unanswered.isEmpty()) {
        const QList<Route> table = routesFromProc(readTable(QStringLiteral("/proc/net/route")),
                                                  readTable(QStringLiteral("/proc/net/ipv6_route")));
        for (const Route &route : table) {
            if (unanswered.contains(route.destination.protocol()))
                found.append(route);
        }
    }
    return TrafficPath(fromQt(QNetworkInterface::allInterfaces()), found);
}

QList<TrafficPath::Route> TrafficPath::chosenRoutes(RouteSource &routes,
                                                    const QList<QHostAddress> &destinations,
                                                    QList<QAbstractSocket::NetworkLayerProtocol> *unanswered)
{
    QList<Route> found;
    for (const auto family : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
        // A host on this machine (a registrar of a local rig) tells nothing
        // of the network.
        const auto ofFamily =
            std::find_if(destinations.begin(), destinations.end(), [family](const QHostAddress &host) {
                return host.protocol() == family && isRoutable(host);
            });
        // A registrar address off this machine is asked about when one of this family exists;
        // otherwise the fixed probe is asked.
        const QHostAddress probe = ofFamily != destinations.end() ? *ofFamily : probeFor(family);
        const RouteSource::Answer answer = routes.routeTo(probe);
        if (!answer.answered) {
            unanswered->append(family);
            continue;
        }
        // The kernel answered with no route, so this family adds nothing and, unlike an unanswered
        // family, does not fall back to the tables.
        if (!answer.route)
            continue;
        // Stored as a host route (/32 or /128) with metric 0 and chosen set, so carriers() takes
        // it without the subnet test.
        found.append(Route {answer.route->interface, probe,
                            family == QAbstractSocket::IPv4Protocol ? 32 : 128, answer.route->gateway, 0,
                            true, answer.route->source});
    }
    return found;
}

QList<TrafficPath::Interface> TrafficPath::fromQt(const QList<QNetworkInterface> &interfaces)
{
    QList<Interface> result;
    for (const QNetworkInterface &qtInterface : interfaces) {
        Interface interface;
        interface.name = qtInterface.name();
        interface.kind = kindOf(qtInterface);
        const auto flags = qtInterface.flags();
        interface.usable = flags.testFlag(QNetworkInterface::IsUp)
            && flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack);
        const QList<QNetworkAddressEntry> entries = qtInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            interface.addresses.append(Address {entry.ip(), entry.prefixLength(), entry.isTemporary()});
        result.append(interface);
    }
    return result;
}

QList<TrafficPath::Route> TrafficPath::routesFromProc(const QByteArray &ipv4Table,
                                                      const QByteArray &ipv6Table)
{
    QList<Route> routes;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., addresses
    // as the kernel's 32-bit words in network order, printed in hexadecimal.
    const QList<QByteArray> ipv4Lines = ipv4Table.split('\n');
    // Starts at 1 to skip the column header; the IPv6 table has none, so its loop takes every
    // line.
    for (qsizetype i = 1; i < ipv4Lines.size(); ++i) {
        const QList<QByteArray> fields = fieldsOf(ipv4Lines.at(i));
        if (fields.size() < 8)
            continue;
        // Each flag starts false and is set by its parse, so a line with any unparsable field is
        // skipped rather than read as address 0.
        bool ok[5] = {};
        const quint32 destination = hexValue(fields.at(1), &ok[0]);
        const quint32 gateway = hexValue(fields.at(2), &ok[1]);
        const quint32 flags = hexValue(fields.at(3), &ok[2]);
        const quint32 metric = fields.at(6).toUInt(&ok[3]);
        const quint32 mask = hexValue(fields.at(7), &ok[4]);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool each) { return each; }))
            continue;
        if (!(flags & routeUp) || (flags & routeRefuses))
            continue;
        routes.append(Route {QString::fromLatin1(fields.at(0)), QHostAddress(qFromBigEndian(destination)),
                             int(qPopulationCount(mask)),
                             gateway ? QHostAddress(qFromBigEndian(gateway)) : QHostAddress(), metric, false,
                             QHostAddress()});
    }
    // Destination PrefixLength Source SourcePrefixLength NextHop Metric
    // RefCnt Use Flags Iface, all in hexadecimal.
    const QList<QByteArray> ipv6Lines = ipv6Table.split('\n');
    for (const QByteArray &line : ipv6Lines) {
        const QList<QByteArray> fields = fieldsOf(line);
        if (fields.size() < 10)
            continue;
        bool ok[3] = {};
        // The prefix length is hexadecimal too, so "40" reads as 64.
        const int prefixLength = int(hexValue(fields.at(1), &ok[0]));
        const quint32 metric = hexValue(fields.at(5), &ok[1]);
        const quint32 flags = hexValue(fields.at(8), &ok[2]);
        const QHostAddress destination = ipv6FromHex(fields.at(0));
        const QHostAddress nextHop = ipv6FromHex(fields.at(4));
        if (!ok[0] || !ok[1] || !ok[2] || destination.isNull() || prefixLength > 128)
            continue;
        if (!(flags & routeUp) || (flags & routeRefuses))
            continue;
        // An all-zero next hop is stored as no gateway, as a zero IPv4 gateway is.
        routes.append(Route {QString::fromLatin1(fields.at(9)), destination, prefixLength,
                             nextHop.isNull() || nextHop == QHostAddress::AnyIPv6 ? QHostAddress() : nextHop,
                             metric, false, QHostAddress()});
    }
    return routes;
}

const TrafficPath::Interface *TrafficPath::interfaceNamed(const QString &name) const
{
    // The pointer refers into m_interfaces and stays valid as long as this path does.
    for (const Interface &interface : m_interfaces) {
        if (interface.name == name)
            return &interface;
    }
    return nullptr;
}

QList<TrafficPath::Carrier> TrafficPath::carriers() const
{
    QList<Carrier> found;
    for (const auto family : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
        const QHostAddress &probe = probeFor(family);
        Carrier best;
        for (const Route &route : m_routes) {
            // The kernel's answer is for the destination that counts (the
            // registrar's, or the probe).
            if (route.destination.protocol() != family
                || (!route.chosen && !probe.isInSubnet(route.destination, route.prefixLength)))
                continue;
            const Interface *interface = interfaceNamed(route.interface);
            // An interface the kernel names but the list does not know (gone
            // since, or not listed) still carries what the kernel sends there.
            const bool trusted = route.chosen && !interface;
            // A chosen route on an unlisted interface passes unchecked. Every other route needs a
            // listed, usable interface with a routable address of this family.
            if (!trusted && (!interface || !interface->usable || !hasRoutableAddress(*interface, family)))
                continue;
            // A longer prefix wins. At an equal prefix only a strictly lower metric wins, so the
            // first of equal routes stays. E.g. a VPN's /1 route beats a /0 default route whatever
            // their metrics.
            if (best.route
                && (route.prefixLength < best.route->prefixLength
                    || (route.prefixLength == best.route->prefixLength
                        && route.metric >= best.route->metric)))
                continue;
            // &route points into m_routes, which this const method leaves in place.
            best = Carrier {interface, &route, family};
        }
        // At most two carriers result, IPv4 before IPv6.
        if (best.route)
            found.append(best);
    }
    return found;
}

NetworkAccessibilityState TrafficPath::state() const
{
    if (m_interfaces.isEmpty())
        return Other;
    NetworkAccessibilityState state = None;
    const QList<Carrier> carrying = carriers();
    if (!carrying.isEmpty()) {
        // A carrier on an interface only the kernel named adds Other, since its kind is unknown.
        for (const Carrier &carrier : carrying)
            state |= carrier.interface ? carrier.interface->kind : Other;
        return state;
    }
    // With no carrying route, each usable interface with a routable address of either family adds
    // its kind; e.g. wired and Wi-Fi both up give both bits.
    for (const Interface &interface : m_interfaces) {
        if (interface.usable && hasRoutableAddress(interface))
            state |= interface.kind;
    }
    return state;
}

QByteArray TrafficPath::key() const
{
    QList<QByteArray> entries;
    const QList<Carrier> carrying = carriers();
    for (const Carrier &carrier : carrying) {
        QByteArray entry = carrier.route->interface.toUtf8();
        if (!carrier.route->gateway.isNull())
            entry += " via " + carrier.route->gateway.toString().toLatin1();
        // A listed interface by its lasting addresses: the kernel's preferred
        // source may be an IPv6 privacy address, which rotates daily.
        entry += " from "
            + (carrier.interface ? lastingAddresses(*carrier.interface, carrier.family).join(',')
                                 : carrier.route->source.toString().toLatin1());
        entries << entry;
    }
    // Carrier entries keep the family order and are not sorted.
    if (!carrying.isEmpty())
        return entries.join(' ');
    for (const Interface &interface : m_interfaces) {
        if (!interface.usable)
            continue;
        const QList<QByteArray> addresses = lastingAddresses(interface, QAbstractSocket::AnyIPProtocol);
        if (!addresses.isEmpty())
            entries << interface.name.toUtf8() + '=' + addresses.join(',');
    }
    // Sorting keeps the key the same when only the interface order changes.
    std::sort(entries.begin(), entries.end());
    return entries.join(' ');
}

} // namespace Platform::Private::Linux
