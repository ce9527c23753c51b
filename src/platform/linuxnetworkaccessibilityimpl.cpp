/*
 * Keeps the network path state in a Shared block that both the owner and the watcher's callbacks
 * hold. start() takes a first look synchronously, then makeWatch attaches a route-change notifier
 * with a resolv.conf watch, or failing that a poll timer. Qt's reachability signals are also
 * attached when a back end loads. Every trigger goes through refresh, which rereads the name
 * servers, recomputes the Look, and lets NetworkPathReports decide whether the state sink, the
 * path sink or neither hears of it. Sinks are copied under the mutex and called outside it.
 */
#include "linuxnetworkaccessibilityimpl.h"

#include "kernelroutesource.h"
#include "platformlog.h"
#include "routechangenotifier.h"
#include "trafficpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QNetworkInformation>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace Platform::Private::Linux {

namespace {

using namespace NetworkAccessibilityBits;

const QString kResolvConf = QStringLiteral("/etc/resolv.conf");

// The back end is a process-wide object; it is only ever loaded on the
// application's thread, where it can live as long as the process.
QNetworkInformation *networkInformation()
{
    // An instance already loaded is reused from any thread. Loading one is only attempted on the
    // application's thread, and never without a QCoreApplication.
    if (QNetworkInformation *info = QNetworkInformation::instance())
        return info;
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return nullptr;
    return QNetworkInformation::instance();
}

} // namespace

NetworkAccessibilityImpl::NetworkAccessibilityImpl(std::shared_ptr<RouteSource> routes)
{
    // A null source falls back to the kernel's routes.
    m_shared->routes = routes ? std::move(routes) : std::make_shared<KernelRouteSource>();
}

NetworkAccessibilityImpl::~NetworkAccessibilityImpl()
{
    stop();
}

QStringList NetworkAccessibilityImpl::dnsServersFromResolvConf(const QByteArray &text)
{
    QStringList servers;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words.at(0) == "nameserver")
            servers.append(QString::fromLatin1(words.at(1)));
    }
    return servers;
}

// The path key always comes from TrafficPath. The back end may only override the state. Unknown
// keeps the interfaces' state, Disconnected forces None, and a named medium maps directly. For
// example, interfaces saying None while the back end says online with an unnamed medium gives
// Other.
NetworkAccessibilityImpl::Look NetworkAccessibilityImpl::currentPath(RouteSource &routes,
                                                                     const QList<QHostAddress> &destinations)
{
    const TrafficPath path = TrafficPath::fromSystem(routes, destinations);
    const NetworkAccessibilityState fromInterfaces = path.state();
    Look look {fromInterfaces, path.key()};
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return look;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return look;
    case QNetworkInformation::Reachability::Disconnected:
        look.state = None;
        return look;
    default:
        break;
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        look.state = Wired;
        break;
    case QNetworkInformation::TransportMedium::WiFi:
        look.state = Wifi;
        break;
    case QNetworkInformation::TransportMedium::Cellular:
        look.state = Cellular;
        break;
    default:
        // The back end says online without naming the medium.
        look.state = fromInterfaces != None ? fromInterfaces : Other;
        break;
    }
    return look;
}

void NetworkAccessibilityImpl::start(NetworkAccessibilityStateGetter stateSink,
                                     NetworkAccessibilityDnsServersGetter dnsSink)
{
    // The first answer is there before start() returns: owners read state() at once.
    const Look first = currentPath(*m_shared->routes, destinationsOf(m_shared));
    {
        // The first look was taken outside the lock because route questions can block. A second
        // start() discards it here and keeps the first call's sinks.
        QMutexLocker lock(&m_shared->mutex);
        if (m_shared->started)
            return;
        m_shared->stateSink = std::move(stateSink);
        m_shared->dnsSink = std::move(dnsSink);
        // Seeds NetworkPathReports and lastLook, so the first refresh compares against this look
        // rather than against None.
        m_shared->reports.start(first.state, first.path);
        m_shared->lastLook = first;
        m_shared->started = true;
    }

    // The watch lives on the calling thread, and its callbacks run there.
    QObject *watch = makeWatch(m_shared);
    if (QNetworkInformation *info = networkInformation()) {
        const std::shared_ptr<Shared> shared = m_shared;
        // Using watch as the context ends these connections when the watch is deleted. Capturing
        // shared by value keeps the Shared block alive for any callback still in flight.
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, watch,
                         [shared] { refresh(shared); });
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, watch,
                         [shared] { refresh(shared); });
    }
    // Whether announcements are followed is known only from which kind of object makeWatch
    // returned.
    m_followsAnnouncements = qobject_cast<RouteChangeNotifier *>(watch) != nullptr;
    m_watch = watch;
    qCDebug(lcPlatform) << Q_FUNC_INFO << "initial state" << first.state
                        << (m_followsAnnouncements ? "following the kernel's announcements" : "polling");
}

QObject *NetworkAccessibilityImpl::makeWatch(const std::shared_ptr<Shared> &shared)
{
    // An invalid notifier is deleted and replaced by a poll timer. The resolv.conf watcher is a
    // child of the notifier, so it goes with it.
    auto *kernel = new RouteChangeNotifier;
    if (kernel->isValid()) {
        QObject::connect(kernel, &RouteChangeNotifier::changed, kernel, [shared] { refresh(shared); });
        // The name servers can change with no change of the network (a VPN's
        // own resolver). A file replaced rather than written leaves the
        // watch: it is taken up again.
        auto *resolver = new QFileSystemWatcher(kernel);
        if (QFile::exists(kResolvConf))
            resolver->addPath(kResolvConf);
        QObject::connect(resolver, &QFileSystemWatcher::fileChanged, kernel, [shared, resolver] {
            // QFileSystemWatcher drops a path whose file was replaced or removed. It is added back
            // once the file exists again.
            if (!resolver->files().contains(kResolvConf) && QFile::exists(kResolvConf))
                resolver->addPath(kResolvConf);
            refresh(shared);
        });
        return kernel;
    }
    delete kernel;
    auto *timer = new QTimer;
    timer->setInterval(kPollIntervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, [shared] { refresh(shared); });
    timer->start();
    return timer;
}

bool NetworkAccessibilityImpl::followsAnnouncements() const
{
    // m_watch is a QPointer, so this turns false as soon as stop() deletes the watch.
    return m_watch && m_followsAnnouncements;
}

void NetworkAccessibilityImpl::lookAgain()
{
    refresh(m_shared);
}

void NetworkAccessibilityImpl::stop()
{
    {
        QMutexLocker lock(&m_shared->mutex);
        if (!m_shared->started)
            return;
        // With started false, any later refresh returns before reporting. The reset lastLook makes
        // a restart compare against a fresh look.
        m_shared->started = false;
        m_shared->reports.stop();
        m_shared->lastLook = Look();
        m_shared->stateSink = nullptr;
        m_shared->pathSink = nullptr;
        m_shared->dnsSink = nullptr;
    }
    if (m_watch) {
        // Deleted on its own thread; its connections die with it.
        if (m_watch->thread() == QThread::currentThread())
            delete m_watch.data();
        else
            m_watch->deleteLater();
    }
}

QStringList NetworkAccessibilityImpl::dnsServers()
{
    return updateDnsServers(m_shared);
}

QStringList NetworkAccessibilityImpl::updateDnsServers(const std::shared_ptr<Shared> &shared)
{
    // Reads at most 64 KiB. An unreadable file gives an empty list, which counts as a change if
    // servers were known before.
    QFile resolvConf(QStringLiteral("/etc/resolv.conf"));
    const QStringList servers = resolvConf.open(QIODevice::ReadOnly)
        ? dnsServersFromResolvConf(resolvConf.read(64 * 1024))
        : QStringList();
    NetworkAccessibilityDnsServersGetter sink;
    {
        QMutexLocker lock(&shared->mutex);
        // An unchanged list returns without calling the sink. The sink is only taken while
        // started, and it is called outside the lock so it may call back into this object without
        // deadlocking.
        if (servers == shared->dnsServers)
            return servers;
        shared->dnsServers = servers;
        if (shared->started)
            sink = shared->dnsSink;
    }
    if (sink)
        sink(servers);
    return servers;
}

NetworkAccessibilityState NetworkAccessibilityImpl::state() const
{
    QMutexLocker lock(&m_shared->mutex);
    // Answers from NetworkPathReports, not from lastLook, so it matches what the sinks were told.
    return m_shared->reports.state();
}

void NetworkAccessibilityImpl::setPathSink(NetworkAccessibilityPathGetter pathSink)
{
    QMutexLocker lock(&m_shared->mutex);
    // May be set before or after start(). stop() clears it.
    m_shared->pathSink = std::move(pathSink);
}

void NetworkAccessibilityImpl::setRouteDestinations(const QList<QHostAddress> &destinations)
{
    {
        QMutexLocker lock(&m_shared->mutex);
        // An identical list skips the refresh. A changed one triggers a look at once, on the
        // caller's thread.
        if (destinations == m_shared->destinations)
            return;
        m_shared->destinations = destinations;
    }
    refresh(m_shared);
}

QList<QHostAddress> NetworkAccessibilityImpl::destinationsOf(const std::shared_ptr<Shared> &shared)
{
    // Copied under the lock, so currentPath can run without holding it.
    QMutexLocker lock(&shared->mutex);
    return shared->destinations;
}

void NetworkAccessibilityImpl::refresh(const std::shared_ptr<Shared> &shared)
{
    // The name servers are rechecked on every trigger: route announcements, poll ticks,
    // reachability signals and lookAgain.
    updateDnsServers(shared);
    // Taken outside the lock because route questions may wait for the kernel.
    const Look next = currentPath(*shared->routes, destinationsOf(shared));
    NetworkAccessibilityStateGetter sink;
    NetworkPathReports::Report report = NetworkPathReports::Nothing;
    {
        QMutexLocker lock(&shared->mutex);
        // Announcements of things that are no part of the path (another
        // interface's link, a route of its own) find it unchanged.
        if (!shared->started || next == shared->lastLook)
            return;
        // Stored even when NetworkPathReports decides nothing is worth telling, so the same look
        // is not weighed again.
        shared->lastLook = next;
        report = shared->reports.update(next.state, next.path);
        // A State report goes to the state sink. A Path report goes to the path sink, still
        // carrying the state value.
        if (report == NetworkPathReports::State)
            sink = shared->stateSink;
        else if (report == NetworkPathReports::Path)
            sink = shared->pathSink;
    }
    if (report == NetworkPathReports::Nothing)
        return;
    qCInfo(lcPlatform) << Q_FUNC_INFO
                       << (report == NetworkPathReports::State ? "network path state"
                                                               : "network path moved, state")
                       << next.state;
    // The path sink may never have been set; the change is logged all the same.
    if (sink)
        sink(next.state);
}

} // namespace Platform::Private::Linux
