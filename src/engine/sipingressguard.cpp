#include "sipingressguard.h"

#include "enginelog.h"
#include "sipparserprobe.h"
#include "sipregistrarresolver.h"

#include <linphone/core.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// Refusals taken from one queue before an iteration; a longer run of refused
// datagrams (a flood from the registrar's address) costs that iteration.
constexpr int maxRefusalsPerIteration = 512;
constexpr int namedRefusalsPerMinute = 5;
constexpr qint64 logWindowMs = 60000;
constexpr qint64 searchPauseMs = 1000;
// How long empty queues stay shut during iterations after a refusal.
constexpr qint64 shutAfterRefusalMs = 10000;

QHostAddress addressOf(const sockaddr_storage &address)
{
    return QHostAddress(reinterpret_cast<const sockaddr *>(&address));
}

quint16 portOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return 0;
}

QString describe(const sockaddr_storage &address)
{
    return QStringLiteral("%1:%2").arg(addressOf(address).toString()).arg(portOf(address));
}

} // namespace

SipIngressGuard::SipIngressGuard()
    : m_resolver(std::make_unique<SipRegistrarResolver>([this](const QList<QHostAddress> &addresses) {
        setAdmitted(addresses);
        admitPeers();
    }))
    , m_buffer(SipDatagramScreen::maxDatagramBytes + 1, '\0')
{ }

SipIngressGuard::~SipIngressGuard() = default;

void SipIngressGuard::attach(LinphoneCore *core)
{
    m_core = core;
    m_port = 0;
    m_sockets.clear();
    m_refused = 0;
    m_filtersSet = 0;
    m_sinceRefusal.invalidate();
    if (m_core)
        followSockets();
}

void SipIngressGuard::admitHosts(const QStringList &hosts)
{
    setAdmitted({});
    m_resolver->resolve(hosts);
    admitPeers();
}

void SipIngressGuard::refreshHosts()
{
    m_resolver->refresh();
}

void SipIngressGuard::setLookups(SipRegistrarResolver::Lookups lookups)
{
    m_resolver->setLookups(std::move(lookups));
}

void SipIngressGuard::iterate()
{
    if (!m_core)
        return;
    followSockets();
    bool readable = true;
    for (GuardedSocket &socket : m_sockets) {
        // Shut, a socket drops what arrives: the screen runs with the socket
        // open (what arrives lines up behind the head, for the next screen),
        // unless empty queues are to stay shut this iteration. A datagram
        // dropped here is not always made good by SIP's resends: a lost ACK
        // leaves the dialog with a request pending, and the peer's NOTIFYs
        // meanwhile (a transfer's outcome) are refused and never sent again.
        if (refusedLately())
            shut(socket);
        Head head = screenHead(socket);
        if (head == Head::Empty && socket.open && refusedLately()) {
            // This screen refused something: what arrived since its last look
            // is screened once more behind the shut socket.
            shut(socket);
            head = screenHead(socket);
        }
        switch (head) {
        case Head::Acceptable:
            // The library's one read of this iteration is the screened head, and
            // what arrives meanwhile queues behind it for the next screen. Shut, the
            // socket would lose the answers to what the core sends while handling
            // that head (the ACK of its 200, say), which a near peer returns before
            // the iteration ends.
            if (!socket.open)
                admitPeersOn(socket);
            break;
        case Head::Empty:
            if (!socket.open && !refusedLately())
                admitPeersOn(socket);
            break;
        case Head::Unreadable:
            readable = false;
            break;
        }
    }
    if (readable)
        linphone_core_iterate(m_core);
    // Open again between iterations, the queues keep what arrives meanwhile.
    for (GuardedSocket &socket : m_sockets) {
        if (!socket.open)
            admitPeersOn(socket);
    }
}

void SipIngressGuard::closeForGood()
{
    if (!m_core)
        return;
    followSockets();
    for (GuardedSocket &socket : m_sockets) {
        shut(socket);
        for (int drained = 0; drained < 4096; ++drained) {
            if (recv(socket.descriptor, m_buffer.data(), 1, MSG_DONTWAIT) < 0)
                break;
        }
    }
    setAdmitted({});
    m_resolver->clear();
}

void SipIngressGuard::setAdmitted(const QList<QHostAddress> &addresses)
{
    if (addresses == m_addresses)
        return;
    m_addresses = addresses;
    if (m_admittedSink)
        m_admittedSink(m_addresses);
}

void SipIngressGuard::followSockets()
{
    LinphoneTransports *used = linphone_core_get_transports_used(m_core);
    const int port = used ? linphone_transports_get_udp_port(used) : 0;
    if (used)
        linphone_transports_unref(used);
    bool changed = port != m_port;
    for (const GuardedSocket &socket : std::as_const(m_sockets)) {
        if (SipSocketFilter::identity(socket.descriptor) != socket.identity)
            changed = true;
    }
    // The library opens its socket again after a failed read or a change of
    // transports; a port without a socket found is looked for again now and then.
    const bool missing = m_sockets.isEmpty() && port > 0
        && (!m_sinceSearch.isValid() || m_sinceSearch.hasExpired(searchPauseMs));
    if (!changed && !missing)
        return;
    m_port = quint16(qMax(port, 0));
    m_sockets.clear();
    m_sinceSearch.start();
    if (port <= 0)
        return;
    const QList<int> descriptors = SipSocketFilter::udpSocketsOnPort(m_port);
    for (const int descriptor : descriptors)
        m_sockets.append(GuardedSocket {descriptor, SipSocketFilter::identity(descriptor)});
    if (m_sockets.isEmpty())
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "no SIP socket found on port" << m_port;
    admitPeers();
}

void SipIngressGuard::admitPeers()
{
    for (GuardedSocket &socket : m_sockets)
        admitPeersOn(socket);
}

void SipIngressGuard::admitPeersOn(GuardedSocket &socket)
{
    ++m_filtersSet;
    socket.open =
        SipSocketFilter::admitOnly(socket.descriptor, m_addresses, SipDatagramScreen::maxDatagramBytes);
    if (!socket.open && !std::exchange(m_filterRefused, true))
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the SIP socket's filter could not be set";
}

void SipIngressGuard::shut(GuardedSocket &socket)
{
    ++m_filtersSet;
    SipSocketFilter::admitNothing(socket.descriptor);
    socket.open = false;
}

bool SipIngressGuard::admits(const QHostAddress &address) const
{
    return std::any_of(m_addresses.begin(), m_addresses.end(), [&address](const QHostAddress &admitted) {
        return admitted.isEqual(address, QHostAddress::ConvertV4MappedToIPv4);
    });
}

SipIngressGuard::Head SipIngressGuard::screenHead(const GuardedSocket &socket)
{
    for (int refused = 0; refused < maxRefusalsPerIteration; ++refused) {
        sockaddr_storage from {};
        socklen_t fromLength = sizeof from;
        const ssize_t size =
            recvfrom(socket.descriptor, m_buffer.data(), size_t(m_buffer.size()),
                     MSG_PEEK | MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr *>(&from), &fromLength);
        // Nothing queued, or an error that the library's own read reports and handles.
        if (size < 0)
            return Head::Empty;
        const char *reason = nullptr;
        if (!admits(addressOf(from))) {
            reason = "not from the operator's hosts";
        } else if (size > SipDatagramScreen::maxDatagramBytes) {
            reason = SipDatagramScreen::name(SipDatagramScreen::Verdict::TooLarge);
        } else {
            const QByteArrayView datagram(m_buffer.constData(), size);
            const SipDatagramScreen::Verdict verdict = SipDatagramScreen::check(datagram);
            if (verdict == SipDatagramScreen::Verdict::Accepted) {
                if (SipParserProbe::readsWholeHeaderSection(datagram))
                    return Head::Acceptable;
                reason = "not read whole by the SIP parser";
            } else if (verdict != SipDatagramScreen::Verdict::KeepAlive) {
                reason = SipDatagramScreen::name(verdict);
            }
        }
        // Keep-alives of the registrar are dropped unremarked: they only keep its path open.
        if (reason)
            noteRefusal(reason, describe(from));
        // A read into one byte takes the whole datagram off the queue.
        if (recv(socket.descriptor, m_buffer.data(), 1, MSG_DONTWAIT) < 0 && errno != EINTR)
            return Head::Empty;
    }
    return Head::Unreadable;
}

bool SipIngressGuard::refusedLately() const
{
    return m_sinceRefusal.isValid() && !m_sinceRefusal.hasExpired(shutAfterRefusalMs);
}

void SipIngressGuard::noteRefusal(const char *reason, const QString &source)
{
    ++m_refused;
    m_sinceRefusal.start();
    if (!m_logWindow.isValid() || m_logWindow.hasExpired(logWindowMs)) {
        if (m_refusalsInWindow > namedRefusalsPerMinute)
            qCInfo(lcEngine).noquote() << "SIP datagrams refused in the last minute:" << m_refusalsInWindow;
        m_logWindow.start();
        m_refusalsInWindow = 0;
    }
    if (++m_refusalsInWindow <= namedRefusalsPerMinute)
        qCInfo(lcEngine).noquote() << "SIP datagram from" << source << "refused:" << QLatin1String(reason);
}
