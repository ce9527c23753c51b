#pragma once

// A UDP port that no socket of this machine holds now, for the SIP socket.
//
// The SIP library binds its socket with SO_REUSEADDR. For such a socket the
// kernel's "random" port may be one that another program's SO_REUSEADDR
// socket already holds (a second SIP stack on the machine), and datagrams for
// that port then reach only one of the two: the other never hears its
// registrar again. The kernel draws this port for a socket that shares
// nothing, so every socket on a port counts; the port is free again when the
// draw returns, for the library to bind at once.
namespace UnsharedUdpPort {

// 0 when no port could be drawn (no socket could be made).
int pick();

// The port to give the library for its UDP socket: its "random" (-1) becomes
// a port drawn by pick(), when one can be; any other value stays.
int forSipSocket(int port);

} // namespace UnsharedUdpPort
