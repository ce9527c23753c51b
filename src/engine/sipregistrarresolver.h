#pragma once

#include "sipsocketfilter.h"

#include <QObject>

#include <functional>

// Where a registrar answers from, found as the SIP library finds where to send
// to it: a literal address as it is; a host with a port by its addresses; a
// host alone by its "_sip._udp" service records (each target at its port) and
// by its own addresses at 5060. Every answer that arrives widens the list.
//
// Lives on the engine's thread; the lookups run in Qt's resolver and answer
// there. A new `resolve` or `clear` drops the answers of the one before.
class SipRegistrarResolver : public QObject
{
    Q_OBJECT
public:
    using Peers = QList<SipPeer>;
    using Callback = std::function<void(const Peers &)>;

    static constexpr quint16 defaultPort = 5060;

    explicit SipRegistrarResolver(Callback callback, QObject *parent = nullptr);

    // The peers of a literal address at once; empty for a host name.
    static Peers literal(const QString &host, quint16 port);

    void resolve(const QString &host, quint16 port);
    void clear();

private:
    void lookUpAddresses(const QString &host, quint16 port);
    void add(const Peers &peers);

    Callback m_callback;
    Peers m_peers;
    quint64 m_generation = 0;
};
