#pragma once

#include <QDnsLookup>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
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
// up again and keeps the addresses known until all its answers are in. A
// lookup that fails (a timeout, a failing server) says nothing about the
// records: that lookup's last answer stands, so one lost service lookup does
// not shut out the operator's border controllers it named. Only an answer
// that there are no such records drops them.
class SipRegistrarResolver : public QObject
{
    Q_OBJECT
public:
    using Addresses = QList<QHostAddress>;
    using Callback = std::function<void(const Addresses &)>;

    // What one lookup gave: its records, or that it failed.
    template<typename Records> struct Answer
    {
        Answer(Records found = {})
            : records(std::move(found))
        { }
        static Answer failure()
        {
            Answer answer;
            answer.failed = true;
            return answer;
        }
        Records records;
        bool failed = false;
    };
    using ServiceAnswer = Answer<QStringList>;
    using AddressAnswer = Answer<Addresses>;

    // How names are looked up; the system's resolver by default, tests give
    // answers of their own. Each lookup answers once, on `context`'s thread,
    // and not at all once `context` is gone.
    struct Lookups
    {
        // The target host names of the service records called `name`.
        std::function<void(const QString &name, QObject *context, std::function<void(const ServiceAnswer &)>)>
            services;
        // The addresses of `host`.
        std::function<void(const QString &host, QObject *context, std::function<void(const AddressAnswer &)>)>
            addresses;
    };
    static Lookups systemLookups();
    // Whether the system resolver's outcome is a failure rather than an
    // answer that the records are not there.
    static bool failed(QDnsLookup::Error error);
    static bool failed(QHostInfo::HostInfoError error);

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
    // The answer to use: a failed lookup stands for the last answer to the same question.
    template<typename Records>
    Records answered(QHash<QString, Records> &last, const QString &question, const Answer<Records> &answer);
    void found(const Addresses &addresses);
    void settle();
    void publish(const Addresses &addresses);

    Callback m_callback;
    Lookups m_lookups;
    QStringList m_hosts;
    Addresses m_addresses;
    // What the look under way found so far.
    Addresses m_found;
    // The last answer to each lookup of these hosts.
    QHash<QString, QStringList> m_lastServices;
    QHash<QString, Addresses> m_lastAddresses;
    int m_pending = 0;
    bool m_keepUntilDone = false;
    quint64 m_generation = 0;
};
