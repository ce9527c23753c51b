#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

// Where the operator's SIP may come from, found as the SIP library finds where
// to send to it: for each host (the account's domain, its outbound proxies) a
// literal address as it is; a name by its own addresses and by the addresses
// of the targets of its "_sip._udp" and "_sip._tcp" service records, whatever
// port the account names. An operator answers and calls from more than one of
// those hosts, and a proxy may send new requests from another source port
// than the one it answers from: only addresses count, never ports.
//
// Lives on the engine's thread; the lookups answer there. A new `resolve` or
// `clear` drops the answers of the one before; `refresh` looks the same hosts
// up again and keeps the addresses known until all its answers are in.
class SipRegistrarResolver : public QObject
{
    Q_OBJECT
public:
    using Addresses = QList<QHostAddress>;
    using Callback = std::function<void(const Addresses &)>;

    // How names are looked up; the system's resolver by default, tests give
    // answers of their own. Each lookup answers once, on `context`'s thread,
    // and not at all once `context` is gone.
    struct Lookups
    {
        // The target host names of the service records called `name`.
        std::function<void(const QString &name, QObject *context, std::function<void(const QStringList &)>)>
            services;
        // The addresses of `host`.
        std::function<void(const QString &host, QObject *context, std::function<void(const Addresses &)>)>
            addresses;
    };
    static Lookups systemLookups();

    explicit SipRegistrarResolver(Callback callback, QObject *parent = nullptr);

    void setLookups(Lookups lookups);
    // The address of a literal host ("[...]" for IPv6 allowed); null for a name.
    static QHostAddress literal(const QString &host);

    // Looks `hosts` up afresh: nothing is admitted until answers come, and
    // every answer widens the list.
    void resolve(const QStringList &hosts);
    // Looks the same hosts up again, dropping a look under way: the list
    // stays as it is until every answer is in, then the answers replace it;
    // when none is found the list stays.
    void refresh();
    void clear();
    bool resolving() const { return m_pending > 0; }

private:
    void lookUp(bool keepUntilDone);
    void lookUpAddresses(const QString &host, quint64 generation);
    void found(const Addresses &addresses);
    void settle();
    void publish(const Addresses &addresses);

    Callback m_callback;
    Lookups m_lookups;
    QStringList m_hosts;
    Addresses m_addresses;
    // What the look under way found so far.
    Addresses m_found;
    int m_pending = 0;
    bool m_keepUntilDone = false;
    quint64 m_generation = 0;
};
