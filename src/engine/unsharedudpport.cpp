#include "unsharedudpport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace UnsharedUdpPort {

namespace {

// The port the kernel gives a socket of `family` bound to every address and
// port 0, without SO_REUSEADDR; 0 when it gives none.
int drawn(int family)
{
    const int socket = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return 0;
    sockaddr_storage address {};
    socklen_t length = 0;
    if (family == AF_INET6) {
        // Both families, as the library's socket takes them.
        const int off = 0;
        ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        auto *any = reinterpret_cast<sockaddr_in6 *>(&address);
        any->sin6_family = AF_INET6;
        any->sin6_addr = in6addr_any;
        length = sizeof(sockaddr_in6);
    } else {
        auto *any = reinterpret_cast<sockaddr_in *>(&address);
        any->sin_family = AF_INET;
        any->sin_addr.s_addr = htonl(INADDR_ANY);
        length = sizeof(sockaddr_in);
    }
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), length) == 0
        && ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
        port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port
                                        : reinterpret_cast<sockaddr_in *>(&address)->sin_port);
    }
    ::close(socket);
    return port;
}

} // namespace

int pick()
{
    // A machine without IPv6 still has its IPv4 side.
    const int port = drawn(AF_INET6);
    return port > 0 ? port : drawn(AF_INET);
}

int forSipSocket(int port)
{
    if (port != -1)
        return port;
    const int unshared = pick();
    return unshared > 0 ? unshared : port;
}

} // namespace UnsharedUdpPort
