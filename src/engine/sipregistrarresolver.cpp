#include "sipregistrarresolver.h"

#include <algorithm>

namespace {

const QStringList serviceNames {QStringLiteral("_sip._udp."), QStringLiteral("_sip._tcp.")};

bool sameAddress(const QHostAddress &first, const QHostAddress &second)
{
    return first.isEqual(second, QHostAddress::ConvertV4MappedToIPv4);
}

bool containsAddress(const SipRegistrarResolver::Addresses &addresses, const QHostAddress &address)
{
    return std::any_of(addresses.begin(), addresses.end(),
                       [&address](const QHostAddress &known) { return sameAddress(known, address); });
}

bool sameSet(const SipRegistrarResolver::Addresses &first, const SipRegistrarResolver::Addresses &second)
{
    if (first.size() != second.size())
        return false;
    return std::all_of(first.begin(), first.end(),
                       [&second](const QHostAddress &address) { return containsAddress(second, address); });
}

} // namespace

SipRegistrarResolver::Lookups SipRegistrarResolver::systemLookups()
{
    Lookups lookups;
    lookups.services = [](const QString &name, QObject *context,
                          std::function<void(const ServiceAnswer &)> answer) {
        auto *lookup = new QDnsLookup(QDnsLookup::SRV, name, context);
        QObject::connect(lookup, &QDnsLookup::finished, context, [lookup, answer = std::move(answer)] {
            lookup->deleteLater();
            if (failed(lookup->error())) {
                answer(ServiceAnswer::failure());
                return;
            }
            QStringList targets;
            const QList<QDnsServiceRecord> records = lookup->serviceRecords();
            for (const QDnsServiceRecord &record : records)
                targets.append(record.target());
            answer(targets);
        });
        lookup->lookup();
    };
    lookups.addresses = [](const QString &host, QObject *context,
                           std::function<void(const AddressAnswer &)> answer) {
        QHostInfo::lookupHost(host, context, [answer = std::move(answer)](const QHostInfo &info) {
            answer(failed(info.error()) ? AddressAnswer::failure() : AddressAnswer(info.addresses()));
        });
    };
    return lookups;
}

bool SipRegistrarResolver::failed(QDnsLookup::Error error)
{
    // A name that does not exist is an answer. The resolver of Qt 6.4 on
    // glibc also reports a name without service records (NODATA) as an
    // invalid reply, the same as a lookup that timed out: that cannot be
    // told from a failure, and counts as one.
    return error != QDnsLookup::NoError && error != QDnsLookup::NotFoundError;
}

bool SipRegistrarResolver::failed(QHostInfo::HostInfoError error)
{
    // HostNotFound is the name server's answer that the name or its
    // addresses are not there; anything else (EAI_AGAIN: a timeout, a
    // failing server) is not an answer.
    return error != QHostInfo::NoError && error != QHostInfo::HostNotFound;
}

SipRegistrarResolver::SipRegistrarResolver(Callback callback, QObject *parent)
    : QObject(parent)
    , m_callback(std::move(callback))
    , m_lookups(systemLookups())
{ }

void SipRegistrarResolver::setLookups(Lookups lookups)
{
    m_lookups = std::move(lookups);
}

QHostAddress SipRegistrarResolver::literal(const QString &host)
{
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    return QHostAddress(bare);
}

void SipRegistrarResolver::resolve(const QStringList &hosts)
{
    clear();
    m_hosts = hosts;
    m_hosts.removeAll(QString());
    m_hosts.removeDuplicates();
    lookUp(false);
}

void SipRegistrarResolver::refresh()
{
    if (m_hosts.isEmpty())
        return;
    // A first look still under way starts over as a first look: its list
    // grows with the answers.
    lookUp(!(resolving() && !m_keepUntilDone));
}

void SipRegistrarResolver::clear()
{
    ++m_generation;
    m_hosts.clear();
    m_lastServices.clear();
    m_lastAddresses.clear();
    m_addresses.clear();
    m_found.clear();
    m_pending = 0;
    m_keepUntilDone = false;
}

void SipRegistrarResolver::lookUp(bool keepUntilDone)
{
    const quint64 generation = ++m_generation;
    // A first look grows from what is known; a later one replaces it.
    m_found = keepUntilDone ? Addresses() : m_addresses;
    // Held while the lookups are started: one that answers at once does not
    // end the look before the others have begun.
    m_pending = 1;
    m_keepUntilDone = keepUntilDone;
    for (const QString &host : std::as_const(m_hosts)) {
        const QHostAddress address = literal(host);
        if (!address.isNull()) {
            found({address});
            continue;
        }
        lookUpAddresses(host, generation);
        for (const QString &service : serviceNames) {
            ++m_pending;
            const QString name = service + host;
            m_lookups.services(name, this, [this, generation, name](const ServiceAnswer &answer) {
                if (generation != m_generation)
                    return;
                const QStringList targets = answered(m_lastServices, name, answer);
                for (const QString &target : targets)
                    lookUpAddresses(target, generation);
                --m_pending;
                settle();
            });
        }
    }
    --m_pending;
    settle();
}

void SipRegistrarResolver::lookUpAddresses(const QString &host, quint64 generation)
{
    ++m_pending;
    m_lookups.addresses(host, this, [this, generation, host](const AddressAnswer &answer) {
        if (generation != m_generation)
            return;
        --m_pending;
        found(answered(m_lastAddresses, host, answer));
        settle();
    });
}

template<typename Records>
Records SipRegistrarResolver::answered(QHash<QString, Records> &last, const QString &question,
                                       const Answer<Records> &answer)
{
    if (answer.failed)
        return last.value(question);
    last.insert(question, answer.records);
    return answer.records;
}

void SipRegistrarResolver::found(const Addresses &addresses)
{
    for (const QHostAddress &address : addresses) {
        if (!address.isNull() && !containsAddress(m_found, address))
            m_found.append(address);
    }
}

void SipRegistrarResolver::settle()
{
    if (!m_keepUntilDone) {
        publish(m_found);
        return;
    }
    if (m_pending > 0)
        return;
    // A look that found nothing (the resolver is down, say) keeps what was known.
    m_keepUntilDone = false;
    if (!m_found.isEmpty())
        publish(m_found);
}

void SipRegistrarResolver::publish(const Addresses &addresses)
{
    if (sameSet(addresses, m_addresses))
        return;
    m_addresses = addresses;
    if (m_callback)
        m_callback(m_addresses);
}
