#pragma once

#include "peerprocess.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

// Starting the SIP servers and scripted peers of the test rig.
namespace SipRig {

// The folder of the rig's scenario and configuration files.
QString dataPath(const QString &relative);

// A sipp run of one scenario on 127.0.0.1 at `port`, playing one call. `remote`
// (host:port) is the party a client scenario calls; `keys` fill @name@ fields.
std::unique_ptr<PeerProcess> startSipp(const QString &scenario, int port, const QString &remote = {},
                                       const QMap<QString, QString> &keys = {});

// A sipp run of a scenario that waits for calls, on a free port it picks and
// writes to `port`, once it listens there; tried again on another port when
// a program running beside the test took the one found free.
std::unique_ptr<PeerProcess> startListeningSippOnFreePort(const QString &scenario, int &port,
                                                          const QMap<QString, QString> &keys = {});

// A kamailio registrar and proxy on 127.0.0.1, asking digest authentication
// (password "secret" for every user) when `withAuth` is set, on a port it
// draws free and writes to `port` (0 when it did not come up). A port found
// free can be taken by another program before kamailio binds it (tests run
// side by side), so a start that loses the port is tried again on another,
// three times at most. `drawPort` draws the ports (tests hand out one taken).
std::unique_ptr<PeerProcess> startKamailioOnFreePort(int &port, bool withAuth,
                                                     const std::function<int()> &drawPort = {});

} // namespace SipRig
