/*
 * Answers a route question for one destination by building an RTM_GETROUTE request by hand,
 * sending it to the kernel on a fresh rtnetlink socket and reading replies until one carries the
 * request's sequence number. A route in the reply becomes a Route of interface name, gateway and
 * preferred source. A refusal that means no route becomes an answered Answer with no route, and
 * any other failure gives an empty Answer. NetlinkSocket closes the descriptor on every return
 * path, and the receive timeout together with kMaxReads bounds how long one question can take.
 */
#include "kernelroutesource.h"

#include "platformlog.h"

#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Platform::Private::Linux {

namespace {

// The kernel answers at once; the bound only keeps a broken socket from
// holding the watcher's thread.
constexpr int kReplyTimeoutMs = 500;
// Caps the receives when replies keep coming from other senders or with other sequence numbers, so
// such a stream cannot keep the loop going forever.
constexpr int kMaxReads = 8;

// Owns the descriptor so each early return of routeTo closes it. A failed socket() leaves -1,
// which fd() reports and the destructor skips. Copies are deleted so no two objects close the same
// descriptor.
class NetlinkSocket
{
public:
    NetlinkSocket()
        : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    { }
    ~NetlinkSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NetlinkSocket(const NetlinkSocket &) = delete;
    NetlinkSocket &operator=(const NetlinkSocket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Takes the payload only when its size fits the family: 4 bytes for IPv4, read as a network-order
// integer, or 16 bytes for IPv6, read raw. Any other size gives a null QHostAddress.
QHostAddress addressFrom(unsigned char family, const rtattr *attribute)
{
    const auto *data = static_cast<const unsigned char *>(RTA_DATA(attribute));
    const auto size = RTA_PAYLOAD(attribute);
    if (family == AF_INET && size == 4)
        return QHostAddress(qFromBigEndian<quint32>(data));
    if (family == AF_INET6 && size == 16)
        return QHostAddress(data);
    return {};
}

// An index of 0 or below skips the lookup. For example, index 3 of an interface removed since the
// answer gives "#3".
QString interfaceName(int index)
{
    char name[IF_NAMESIZE] = {};
    if (index > 0 && ::if_indextoname(unsigned(index), name))
        return QString::fromLocal8Bit(name);
    // Gone since the answer: still a name that tells it from others.
    return QStringLiteral("#%1").arg(index);
}

// RTA_OK and RTA_NEXT shrink length as they advance, so the walk stops at the end of the payload
// or at a malformed attribute. Fields whose attribute is absent keep their defaults.
RouteSource::Route routeFrom(const nlmsghdr *message)
{
    const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(message));
    RouteSource::Route found;
    int length = int(RTM_PAYLOAD(message));
    for (const rtattr *attribute = RTM_RTA(route); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        switch (attribute->rta_type) {
        case RTA_OIF:
            if (RTA_PAYLOAD(attribute) >= sizeof(int)) {
                int index = 0;
                // Copied into an int rather than read through a cast, which keeps the read free of
                // alignment and aliasing concerns.
                std::memcpy(&index, RTA_DATA(attribute), sizeof index);
                found.interface = interfaceName(index);
            }
            break;
        case RTA_GATEWAY:
            found.gateway = addressFrom(route->rtm_family, attribute);
            break;
        case RTA_PREFSRC:
            found.source = addressFrom(route->rtm_family, attribute);
            break;
        default:
            break;
        }
    }
    return found;
}

// NLMSG_OK, without its comparison of signed and unsigned lengths.
bool wholeMessage(const nlmsghdr *message, size_t length)
{
    // The header must fit in what is left, must claim at least its own size, and must not run past
    // the end, so a truncated last message ends the walk.
    return length >= sizeof(nlmsghdr) && message->nlmsg_len >= sizeof(nlmsghdr)
        && message->nlmsg_len <= length;
}

// The kernel's refusals that mean there is no route to the destination
// (unreachable, prohibited, blackholed), as opposed to a question it could
// not take.
bool meansNoRoute(int error)
{
    return error == ENETUNREACH || error == EHOSTUNREACH || error == EACCES || error == EINVAL;
}

} // namespace

RouteSource::Answer KernelRouteSource::routeTo(const QHostAddress &destination)
{
    // Any protocol other than IPv4 or IPv6 gets an empty Answer without touching a socket.
    const bool v4 = destination.protocol() == QAbstractSocket::IPv4Protocol;
    if (!v4 && destination.protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    NetlinkSocket socket;
    if (socket.fd() < 0) {
        qCDebug(lcPlatform) << Q_FUNC_INFO << "no netlink socket:" << strerror(errno);
        return {};
    }
    // 500 ms expressed as seconds and microseconds, so the value is {0, 500000}.
    timeval timeout {0, kReplyTimeoutMs * 1000};
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    // A process-wide counter, atomic because questions may come from several threads at once.
    // Replies carrying any other sequence are skipped below.
    static std::atomic<quint32> sequence {0};
    const quint32 seq = ++sequence;
    const unsigned addressBytes = v4 ? 4 : 16;
    struct
    {
        nlmsghdr header;
        rtmsg route;
        // Sized for the larger IPv6 address, while nlmsg_len counts only what is used. IPv4: 28 +
        // RTA_SPACE(4) = 36 bytes. IPv6: 28 + RTA_SPACE(16) = 48 bytes.
        char attributes[RTA_SPACE(16)];
    } request {};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg)) + RTA_SPACE(addressBytes);
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = seq;
    request.route.rtm_family = v4 ? AF_INET : AF_INET6;
    // A full-length prefix (32 or 128 bits) asks for the route to this single address.
    request.route.rtm_dst_len = (unsigned char)(addressBytes * 8);
    auto *attribute = reinterpret_cast<rtattr *>(request.attributes);
    attribute->rta_type = RTA_DST;
    attribute->rta_len = RTA_LENGTH(addressBytes);
    if (v4) {
        qToBigEndian(destination.toIPv4Address(), RTA_DATA(attribute));
    } else {
        const Q_IPV6ADDR address = destination.toIPv6Address();
        std::memcpy(RTA_DATA(attribute), address.c, addressBytes);
    }
    // nl_pid 0 addresses the kernel itself.
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.fd(), &request, request.header.nlmsg_len, 0,
                 reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel)
        < 0) {
        qCDebug(lcPlatform) << Q_FUNC_INFO << "route question refused:" << strerror(errno);
        return {};
    }
    // Aligned so the first header can be read in place.
    alignas(nlmsghdr) char buffer[8192];
    for (int read = 0; read < kMaxReads; ++read) {
        sockaddr_nl from {};
        socklen_t fromLength = sizeof from;
        const ssize_t size = ::recvfrom(socket.fd(), buffer, sizeof buffer, 0,
                                        reinterpret_cast<sockaddr *>(&from), &fromLength);
        // An interrupted receive is retried, but it still uses up one of the kMaxReads.
        if (size < 0 && errno == EINTR)
            continue;
        // A timeout, an error or an empty read ends the wait, and the question then goes
        // unanswered.
        if (size <= 0)
            break;
        // Only messages sent by the kernel (pid 0) count.
        if (from.nl_pid != 0)
            continue;
        size_t length = size_t(size);
        for (const auto *message = reinterpret_cast<const nlmsghdr *>(buffer); wholeMessage(message, length);
             message = NLMSG_NEXT(message, length)) {
            if (message->nlmsg_seq != seq)
                continue;
            if (message->nlmsg_type == NLMSG_ERROR) {
                const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(message));
                // An error code of 0 is an acknowledgement, not a refusal, so the loop keeps
                // looking for the route.
                if (error->error == 0)
                    continue;
                // nlmsgerr carries a negated errno, which is why the sign is flipped here.
                if (!meansNoRoute(-error->error)) {
                    qCDebug(lcPlatform) << Q_FUNC_INFO << "route question failed:" << strerror(-error->error);
                    return {};
                }
                // The kernel answered that there is no route: answered, with no Route.
                return Answer {true, std::nullopt};
            }
            // The first RTM_NEWROUTE with the matching sequence is the answer.
            if (message->nlmsg_type == RTM_NEWROUTE)
                return Answer {true, routeFrom(message)};
        }
    }
    qCDebug(lcPlatform) << Q_FUNC_INFO << "no answer to a route question";
    return {};
}

} // namespace Platform::Private::Linux
