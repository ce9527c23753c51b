#include "sipregistrarresolver.h"

#include <QDnsLookup>
#include <QHostInfo>

SipRegistrarResolver::SipRegistrarResolver(Callback callback, QObject *parent)
    : QObject(parent)
    , m_callback(std::move(callback))
{ }

SipRegistrarResolver::Peers SipRegistrarResolver::literal(const QString &host, quint16 port)
{
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    if (address.isNull())
        return {};
    return {SipPeer {address, port ? port : defaultPort}};
}

void SipRegistrarResolver::resolve(const QString &host, quint16 port)
{
    clear();
    if (host.isEmpty())
        return;
    if (const Peers peers = literal(host, port); !peers.isEmpty()) {
        add(peers);
        return;
    }
    if (port) {
        lookUpAddresses(host, port);
        return;
    }
    auto *services = new QDnsLookup(QDnsLookup::SRV, QStringLiteral("_sip._udp.") + host, this);
    const quint64 generation = m_generation;
    connect(services, &QDnsLookup::finished, this, [this, services, generation] {
        services->deleteLater();
        if (generation != m_generation || services->error() != QDnsLookup::NoError)
            return;
        const QList<QDnsServiceRecord> records = services->serviceRecords();
        for (const QDnsServiceRecord &record : records)
            lookUpAddresses(record.target(), record.port());
    });
    services->lookup();
    lookUpAddresses(host, defaultPort);
}

void SipRegistrarResolver::clear()
{
    ++m_generation;
    m_peers.clear();
}

void SipRegistrarResolver::lookUpAddresses(const QString &host, quint16 port)
{
    const quint64 generation = m_generation;
    QHostInfo::lookupHost(host, this, [this, generation, port](const QHostInfo &info) {
        if (generation != m_generation)
            return;
        Peers found;
        const QList<QHostAddress> addresses = info.addresses();
        for (const QHostAddress &address : addresses)
            found.append(SipPeer {address, port});
        add(found);
    });
}

void SipRegistrarResolver::add(const Peers &peers)
{
    bool changed = false;
    for (const SipPeer &peer : peers) {
        if (!m_peers.contains(peer)) {
            m_peers.append(peer);
            changed = true;
        }
    }
    if (changed && m_callback)
        m_callback(m_peers);
}
