#pragma once

#include "peerprocess.h"

#include <QMap>
#include <QString>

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

// A kamailio registrar and proxy on 127.0.0.1 at `port`, asking digest
// authentication (password "secret" for every user) when `withAuth` is set.
// Null when it did not come up.
std::unique_ptr<PeerProcess> startKamailio(int port, bool withAuth);

// The same on a free port it picks and writes to `port`. A port found free can
// be taken by another program before kamailio binds it (tests run side by
// side), so a start that loses the port is tried again on another.
std::unique_ptr<PeerProcess> startKamailioOnFreePort(int &port, bool withAuth);

} // namespace SipRig
