#pragma once

#include <QHostAddress>
#include <QList>

// The kernel's filter on a UDP socket that the SIP library owns: datagrams
// from any address but the given ones (from any of their ports), or longer
// than the given payload, are dropped before they are queued, so a
// stranger's flood neither reaches the library nor fills the socket's buffer
// ahead of the operator's answers. The
// socket stays the library's; only its filter is ours. Linux only: elsewhere
// every call answers false and nothing changes.
namespace SipSocketFilter {

// The addresses one filter holds at most; the rest are left out.
constexpr qsizetype maxAddresses = 32;

// The UDP sockets of this process bound to `port`.
QList<int> udpSocketsOnPort(quint16 port);

// Lets through datagrams from `addresses` of up to `maxPayload` bytes; with
// no address, nothing.
bool admitOnly(int socket, const QList<QHostAddress> &addresses, qsizetype maxPayload);

// Lets nothing through.
bool admitNothing(int socket);

// A stable identity of the socket behind a descriptor (its inode), or 0: a
// descriptor closed and reused for another socket reads differently.
quint64 identity(int socket);

} // namespace SipSocketFilter
