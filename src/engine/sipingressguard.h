#pragma once

#include "sipdatagramscreen.h"
#include "sipregistrarresolver.h"
#include "sipsocketfilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <functional>
#include <memory>

typedef struct _LinphoneCore LinphoneCore;

// Keeps every SIP datagram that is not from the operator's hosts the account
// uses (its domain's addresses and service-record targets, its outbound
// proxies: SipRegistrarResolver), or that the SIP library cannot safely read,
// away from the library. Those hosts are admitted from any source port.
//
// The library's UDP socket is the program's SIP port; the library reads it only
// inside an iteration of the core, one datagram per iteration, and the engine
// iterates the core only through this guard. Two layers:
// - the kernel's filter on that socket admits only the operator's addresses
//   and datagrams of a bounded size (SipSocketFilter), so strangers never
//   reach the socket's queue;
// - before each iteration the head of the queue is read without taking it and
//   screened (SipDatagramScreen), refused datagrams are taken and dropped
//   until an acceptable one or none is left, and only then does the library
//   read. The socket stays open meanwhile, since a shut socket drops what
//   arrives: what arrives lines up behind the head, for the next screen.
// An empty queue stays open too, so that the answer to what the core sends in
// that iteration (a REGISTER, say) is kept: a registrar a fraction of a
// millisecond away answers before the iteration ends, and SIP's resends,
// sent from the same iterations, would be lost the same way. Only a datagram
// arriving in the moment between the screen and the library's poll, early in
// the iteration, could then be read unscreened; after any refusal, a sign
// that someone sends what the library must not read, empty queues stay shut
// for a while, and what arrives during those iterations is dropped and left
// to SIP's resends (the screen then runs behind the shut socket too).
//
// Thread contract: lives on the engine's thread with the core and is called
// only there; the operator's addresses are looked up in Qt's resolver and
// arrive on this thread.
class SipIngressGuard
{
public:
    SipIngressGuard();
    ~SipIngressGuard();

    SipIngressGuard(const SipIngressGuard &) = delete;
    SipIngressGuard &operator=(const SipIngressGuard &) = delete;

    // The core whose socket is guarded; null forgets it.
    void attach(LinphoneCore *core);
    // Where SIP may come from: the account's domain and its outbound
    // proxies, looked up afresh; no host admits nobody.
    void admitHosts(const QStringList &hosts);
    // The same hosts looked up again; what is admitted stays until the
    // answers are in.
    void refreshHosts();
    QList<QHostAddress> admittedAddresses() const { return m_addresses; }
    // Told the admitted addresses whenever they change.
    void setAdmittedSink(std::function<void(const QList<QHostAddress> &)> sink)
    {
        m_admittedSink = std::move(sink);
    }
    // How the hosts are looked up (tests answer themselves).
    void setLookups(SipRegistrarResolver::Lookups lookups);
    // Filters put on the sockets since the core was attached.
    quint64 filtersSet() const { return m_filtersSet; }

    // Runs one iteration of the core behind the screen.
    void iterate();
    // Before the core stops (and iterates on its own): nothing more is read.
    void closeForGood();

    // Datagrams refused by the screen since the core was attached.
    quint64 refusedDatagrams() const { return m_refused; }

private:
    struct GuardedSocket
    {
        int descriptor = -1;
        quint64 identity = 0;
        // Its filter admits the operator's addresses (else nothing).
        bool open = false;
    };
    enum class Head { Acceptable, Empty, Unreadable };

    void setAdmitted(const QList<QHostAddress> &addresses);
    void followSockets();
    void admitPeers();
    void admitPeersOn(GuardedSocket &socket);
    void shut(GuardedSocket &socket);
    bool admits(const QHostAddress &address) const;
    Head screenHead(const GuardedSocket &socket);
    void noteRefusal(const char *reason, const QString &source);
    bool refusedLately() const;

    LinphoneCore *m_core = nullptr;
    QList<QHostAddress> m_addresses;
    std::function<void(const QList<QHostAddress> &)> m_admittedSink;
    std::unique_ptr<SipRegistrarResolver> m_resolver;
    quint16 m_port = 0;
    QList<GuardedSocket> m_sockets;
    QElapsedTimer m_sinceSearch;
    QByteArray m_buffer;
    quint64 m_refused = 0;
    quint64 m_filtersSet = 0;
    QElapsedTimer m_sinceRefusal;
    // The kernel refused a filter once: said once in the log.
    bool m_filterRefused = false;
    // The log names the first refusals of every minute and counts the rest.
    QElapsedTimer m_logWindow;
    int m_refusalsInWindow = 0;
};
