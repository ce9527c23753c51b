/*
 * Wraps one platform watcher and forwards its callbacks as Qt signals. The watcher comes from the
 * process-wide factory if one is set, and otherwise is the Linux implementation. start() installs
 * the path sink first, then starts the watcher with the state and DNS sinks. Every sink holds a
 * guarded pointer, so a callback arriving after destruction does nothing. Without an
 * implementation, each call does nothing and returns 0 or an empty list.
 */
#include "networkaccessibility.h"

#include "linuxnetworkaccessibilityimpl.h"

#include <QMutex>
#include <QPointer>

namespace Platform {

namespace {

QMutex s_networkFactoryMutex;
NetworkAccessibility::ImplFactory s_networkFactory;

// Lets stateChanged travel through queued connections under both names.
const int s_stateTypeId = [] {
    qRegisterMetaType<NetworkAccessibilityState>("NetworkAccessibilityState");
    return qRegisterMetaType<NetworkAccessibilityState>("Platform::NetworkAccessibilityState");
}();

std::unique_ptr<Private::NetworkAccessibilityImplBase> createNetworkImpl()
{
    {
        QMutexLocker lock(&s_networkFactoryMutex);
        // The factory runs under the lock, so setImplFactory() cannot swap it mid-call; the Linux
        // default is built after unlocking.
        if (s_networkFactory)
            return s_networkFactory();
    }
    return std::make_unique<Private::Linux::NetworkAccessibilityImpl>();
}

} // namespace

NetworkAccessibility::NetworkAccessibility(QObject *parent)
    : QObject(parent)
    , m_impl(createNetworkImpl())
{
    Q_UNUSED(s_stateTypeId)
}

NetworkAccessibility::~NetworkAccessibility()
{
    // The watcher is stopped before it is destroyed along with m_impl.
    if (m_impl)
        m_impl->stop();
}

void NetworkAccessibility::start()
{
    if (!m_impl)
        return;
    // The sink may run after this facade is gone (a late platform callback).
    QPointer<NetworkAccessibility> self(this);
    m_impl->setPathSink([self](unsigned int state) {
        if (self)
            Q_EMIT self->pathChanged(state);
    });
    m_impl->start(
        [self](unsigned int state) {
            if (self)
                Q_EMIT self->stateChanged(state);
        },
        [self](const QStringList &servers) {
            if (self)
                Q_EMIT self->dnsServersUpdated(servers);
        });
}

void NetworkAccessibility::stop()
{
    if (m_impl)
        m_impl->stop();
}

NetworkAccessibilityState NetworkAccessibility::state() const
{
    return m_impl ? m_impl->state() : NetworkAccessibilityBits::None;
}

QStringList NetworkAccessibility::getDnsServers()
{
    return m_impl ? m_impl->dnsServers() : QStringList();
}

void NetworkAccessibility::setRouteDestinations(const QList<QHostAddress> &destinations)
{
    if (m_impl)
        m_impl->setRouteDestinations(destinations);
}

void NetworkAccessibility::setImplFactory(ImplFactory factory)
{
    QMutexLocker lock(&s_networkFactoryMutex);
    s_networkFactory = std::move(factory);
}

} // namespace Platform
