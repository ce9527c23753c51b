#include "routechangenotifier.h"

#include "platformlog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform::Private::Linux {

RouteChangeNotifier::RouteChangeNotifier(QObject *parent)
    : QObject(parent)
{
    const int socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket < 0) {
        qCInfo(lcPlatform) << Q_FUNC_INFO << "no netlink socket:" << strerror(errno);
        return;
    }
    sockaddr_nl address {};
    address.nl_family = AF_NETLINK;
    // Rules too: a full tunnel comes and goes by a rule over a table of its
    // own, whose routes may be there before the rule.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE
        | RTMGRP_IPV6_ROUTE | RTMGRP_IPV4_RULE;
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) < 0) {
        qCInfo(lcPlatform) << Q_FUNC_INFO << "netlink groups refused:" << strerror(errno);
        ::close(socket);
        return;
    }
    // The IPv6 rules have no bit of the old group mask.
    const int ipv6Rules = RTNLGRP_IPV6_RULE;
    if (::setsockopt(socket, SOL_NETLINK, NETLINK_ADD_MEMBERSHIP, &ipv6Rules, sizeof ipv6Rules) < 0)
        qCInfo(lcPlatform) << Q_FUNC_INFO << "IPv6 rule announcements refused:" << strerror(errno);
    m_socket = socket;
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RouteChangeNotifier::readAnnouncements);
}

RouteChangeNotifier::~RouteChangeNotifier()
{
    // The notifier goes before the socket it watches.
    delete m_notifier;
    if (m_socket >= 0)
        ::close(m_socket);
}

void RouteChangeNotifier::readAnnouncements()
{
    // What was said is not read: the owner looks at the whole network again.
    // A burst (an interface coming up brings links, addresses and routes) is
    // drained at once and announced once; an overrun buffer (ENOBUFS) means
    // some were lost, which looking again covers too.
    // Bounded: what is left wakes the notifier again.
    constexpr int kReadsAtOnce = 64;
    char buffer[8192];
    bool heard = false;
    for (int read = 0; read < kReadsAtOnce; ++read) {
        const ssize_t size = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size > 0 || (size < 0 && errno == ENOBUFS))
            heard = true;
        else if (size < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (heard)
        emit changed();
}

} // namespace Platform::Private::Linux
