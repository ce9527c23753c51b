/*
 * Shares one network access manager and one reachability monitor among all HTTP clients. The first
 * client constructed creates and starts the monitor, and every client relays its stateChanged as a
 * bool. netManager() creates the manager lazily. createManager() also hooks aboutToQuit once; that
 * queued handler deletes both the manager and the monitor. A NAMRecreateEvent sent to any client
 * drops the manager so the next call rebuilds it. At static destruction, ExitReleaser frees
 * whatever the quit hook left behind.
 */
#include "netapibase.h"

#include "networkaccessibility.h"
#include "platformlog.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <atomic>

QNetworkAccessManager *NetApiBase::m_NetworkAccessManager = nullptr;

namespace {

// The process-wide reachability monitor; read from any thread, replaced only
// on the clients' thread.
std::atomic<Platform::NetworkAccessibility *> s_sharedMonitor {nullptr};
bool s_quitHookConnected = false;
QPointer<QObject> s_quitHookContext;

void releaseMonitor()
{
    // Taking the pointer with exchange leaves only one caller holding it, so the monitor is
    // stopped and freed once.
    Platform::NetworkAccessibility *monitor = s_sharedMonitor.exchange(nullptr);
    if (!monitor)
        return;
    monitor->stop();
    // A monitor living on another thread is handed to that thread's event loop instead of being
    // deleted from here.
    if (monitor->thread() == QThread::currentThread())
        delete monitor;
    else
        monitor->deleteLater();
}

// Whatever the quit hook did not release goes at process exit. The manager is
// deleted only from its own thread; one left on a worker thread stays.
struct ExitReleaser
{
    ~ExitReleaser()
    {
        if (Platform::NetworkAccessibility *monitor = s_sharedMonitor.exchange(nullptr)) {
            monitor->stop();
            delete monitor;
        }
        NetApiBase::releaseManagerAtExit();
        if (s_quitHookContext && s_quitHookContext->thread() == QThread::currentThread())
            delete s_quitHookContext.data();
    }
} s_exitReleaser;

} // namespace

NetApiBase::NetApiBase(QObject *parent)
    : QObject(parent)
{
    Platform::NetworkAccessibility *monitor = s_sharedMonitor.load();
    if (!monitor) {
        monitor = new Platform::NetworkAccessibility;
        s_sharedMonitor.store(monitor);
        monitor->start();
    }
    // The lambda uses this as its context, so the connection ends when the client is destroyed.
    connect(monitor, &Platform::NetworkAccessibility::stateChanged, this,
            [this](unsigned int state) { Q_EMIT isNetworkReachableChanged(state != 0); });
}

NetApiBase::~NetApiBase() = default;

QNetworkAccessManager *NetApiBase::netManager()
{
    if (!m_NetworkAccessManager)
        createManager();
    return m_NetworkAccessManager;
}

void NetApiBase::createManager()
{
    auto *manager = new QNetworkAccessManager;
    // The hook is connected at most once per process, and only once an application object exists;
    // without one, a later createManager() tries again.
    if (!s_quitHookConnected) {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            auto *context = new QObject;
            s_quitHookContext = context;
            connect(
                app, &QCoreApplication::aboutToQuit, context,
                [context] {
                    qCDebug(lcPlatform) << Q_FUNC_INFO << "reseting nam and reachability";
                    delete std::exchange(m_NetworkAccessManager, nullptr);
                    releaseMonitor();
                    context->deleteLater();
                },
                Qt::QueuedConnection);
            s_quitHookConnected = true;
        }
    }
    // Any previous manager is deleted immediately, on the calling thread.
    delete std::exchange(m_NetworkAccessManager, manager);
    qCDebug(lcPlatform) << Q_FUNC_INFO << "\tthread = " << QThread::currentThread();
}

void NetApiBase::removeManager()
{
    qCDebug(lcPlatform) << Q_FUNC_INFO << "\tthread = " << QThread::currentThread();
    // deleteLater lets the manager's thread finish its current event handling before the manager
    // goes.
    if (QNetworkAccessManager *manager = std::exchange(m_NetworkAccessManager, nullptr))
        manager->deleteLater();
}

void NetApiBase::releaseManagerAtExit()
{
    // A manager owned by another thread is left alone rather than deleted across threads.
    if (m_NetworkAccessManager && m_NetworkAccessManager->thread() == QThread::currentThread())
        delete std::exchange(m_NetworkAccessManager, nullptr);
}

bool NetApiBase::isNetworkReachable() const
{
    const Platform::NetworkAccessibility *monitor = s_sharedMonitor.load();
    return monitor && monitor->state() != 0;
}

bool NetApiBase::event(QEvent *e)
{
    if (e->type() == NAMRecreateEvent::type()) {
        removeManager();
        return true;
    }
    return QObject::event(e);
}
