#pragma once

#include <QHostAddress>
#include <QList>

// One address SIP may come from: the registrar's host and port.
struct SipPeer
{
    QHostAddress address;
    quint16 port = 0;

    bool operator==(const SipPeer &other) const
    {
        return port == other.port && address.isEqual(other.address, QHostAddress::ConvertV4MappedToIPv4);
    }
};

// The kernel's filter on a UDP socket that the SIP library owns: datagrams
// from anyone but the given peers, or longer than the given payload, are
// dropped before they are queued, so a stranger's flood neither reaches the
// library nor fills the socket's buffer ahead of the registrar's answers. The
// socket stays the library's; only its filter is ours. Linux only: elsewhere
// every call answers false and nothing changes.
namespace SipSocketFilter {

// The UDP sockets of this process bound to `port`.
QList<int> udpSocketsOnPort(quint16 port);

// Lets through datagrams from `peers` of up to `maxPayload` bytes; with no
// peer, nothing.
bool admitOnly(int socket, const QList<SipPeer> &peers, qsizetype maxPayload);

// Lets nothing through.
bool admitNothing(int socket);

// A stable identity of the socket behind a descriptor (its inode), or 0: a
// descriptor closed and reused for another socket reads differently.
quint64 identity(int socket);

} // namespace SipSocketFilter
