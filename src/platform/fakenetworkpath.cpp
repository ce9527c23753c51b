/*
 * Lets tests drive a simulated network path that any number of watcher implementations observe.
 * FakeNetworkPath and every FakeImpl its factory makes share one Shared block through shared_ptr.
 * That block holds the state, the path text, the started watchers and the last route destinations,
 * and it outlives whichever side goes first. start() registers a watcher and stop() removes it.
 * setPath() updates the shared state and, under the mutex, asks each registered watcher what it
 * has to report. It runs those reports only after releasing the lock, so a sink that calls back
 * into the path cannot block on the mutex this thread holds.
 */
#include "fakenetworkpath.h"

#include "networkpathreports.h"

#include <QMutex>

#include <algorithm>
#include <functional>
#include <vector>

namespace Platform {

// Named, not anonymous: the shared state below, of external linkage, lists them.
namespace FakeNetworkPathImpl {
class FakeImpl;
}

struct FakeNetworkPath::Shared
{
    // Mutable so that the const readers, state() and routeDestinations(), can lock it.
    mutable QMutex mutex;
    NetworkAccessibilityState state = NetworkAccessibilityBits::None;
    QByteArray path = QByteArrayLiteral("first address");
    // Started watchers.
    std::vector<FakeNetworkPathImpl::FakeImpl *> watchers;
    // The last destinations any watcher was given.
    QList<QHostAddress> routeDestinations;
};

namespace FakeNetworkPathImpl {

class FakeImpl final : public Private::NetworkAccessibilityImplBase
{
public:
    explicit FakeImpl(std::shared_ptr<FakeNetworkPath::Shared> path)
        : m_path(std::move(path))
    { }
    ~FakeImpl() override { stop(); }

    void start(NetworkAccessibilityStateGetter stateSink, NetworkAccessibilityDnsServersGetter) override
    {
        QMutexLocker lock(&m_path->mutex);
        // A second start() is ignored, so a watcher appears in the list at most once and keeps its
        // first sink.
        if (m_started)
            return;
        m_started = true;
        m_stateSink = std::move(stateSink);
        // The watcher's reports are seeded with the path's current state and text, so they start
        // from what the path is at this moment.
        m_reports.start(m_path->state, m_path->path);
        m_path->watchers.push_back(this);
    }
    void stop() override
    {
        QMutexLocker lock(&m_path->mutex);
        // Also called from the destructor, so it must accept a watcher that never started: erasing
        // a pointer that is not in the list changes nothing. Removing it here means setPath()
        // never reaches a destroyed watcher.
        m_started = false;
        m_reports.stop();
        auto &watchers = m_path->watchers;
        watchers.erase(std::remove(watchers.begin(), watchers.end(), this), watchers.end());
    }
    void setPathSink(NetworkAccessibilityPathGetter pathSink) override
    {
        QMutexLocker lock(&m_path->mutex);
        m_pathSink = std::move(pathSink);
    }
    // A fixed answer. start() leaves its DNS servers getter unnamed, so no watcher here is told of
    // DNS changes.
    QStringList dnsServers() override { return {QStringLiteral("127.0.0.53")}; }
    void setRouteDestinations(const QList<QHostAddress> &destinations) override
    {
        QMutexLocker lock(&m_path->mutex);
        // Stored in the shared block, not per watcher: the last call from any watcher wins, and
        // routeDestinations() reports it.
        m_path->routeDestinations = destinations;
    }
    NetworkAccessibilityState state() const override
    {
        QMutexLocker lock(&m_path->mutex);
        // Read under the shared lock, because setPath() updates m_reports from the caller's thread
        // while holding that same lock.
        return m_reports.state();
    }

    // Under the path's lock: what this watcher tells of the update, to be
    // called once the lock is released.
    std::function<void()> update(NetworkAccessibilityState state, const QByteArray &path)
    {
        // Runs with setPath() holding the mutex. Each returned closure captures a copy of the
        // sink, so it can run after the lock is released.
        switch (m_reports.update(state, path)) {
        case Private::NetworkPathReports::State:
            return [sink = m_stateSink, state] {
                if (sink)
                    sink(state);
            };
        case Private::NetworkPathReports::Path:
            return [sink = m_pathSink, state] {
                if (sink)
                    sink(state);
            };
        case Private::NetworkPathReports::Nothing:
            break;
        }
        // An empty function tests false in setPath(), so a watcher with nothing to report adds
        // nothing to the list.
        return {};
    }

private:
    std::shared_ptr<FakeNetworkPath::Shared> m_path;
    // Guarded by the path's mutex.
    bool m_started = false;
    Private::NetworkPathReports m_reports;
    NetworkAccessibilityStateGetter m_stateSink;
    NetworkAccessibilityPathGetter m_pathSink;
};

} // namespace FakeNetworkPathImpl

FakeNetworkPath::FakeNetworkPath(NetworkAccessibilityState initial)
    : d(std::make_shared<Shared>())
{
    // Set after construction, because a default Shared starts with the None state.
    d->state = initial;
}

FakeNetworkPath::~FakeNetworkPath() = default;

void FakeNetworkPath::setState(NetworkAccessibilityState state)
{
    // The current text is copied under the lock and passed on unchanged, so this update changes
    // only the state.
    QByteArray path;
    {
        QMutexLocker lock(&d->mutex);
        path = d->path;
    }
    setPath(state, path);
}

void FakeNetworkPath::setPath(NetworkAccessibilityState state, const QByteArray &path)
{
    // Reports are collected while the mutex is held and run only after it is released.
    std::vector<std::function<void()>> toTell;
    {
        QMutexLocker lock(&d->mutex);
        d->state = state;
        d->path = path;
        for (FakeNetworkPathImpl::FakeImpl *watcher : d->watchers) {
            if (std::function<void()> tell = watcher->update(state, path))
                toTell.push_back(std::move(tell));
        }
    }
    // Runs on the caller's thread, in watcher registration order, with no lock held.
    for (const std::function<void()> &tell : toTell)
        tell();
}

NetworkAccessibilityState FakeNetworkPath::state() const
{
    QMutexLocker lock(&d->mutex);
    return d->state;
}

QList<QHostAddress> FakeNetworkPath::routeDestinations() const
{
    QMutexLocker lock(&d->mutex);
    return d->routeDestinations;
}

NetworkAccessibility::ImplFactory FakeNetworkPath::factory() const
{
    // The factory captures its own shared_ptr, so factories and watchers keep the shared block
    // alive even after this FakeNetworkPath is destroyed.
    std::shared_ptr<Shared> path = d;
    return [path]() -> std::unique_ptr<Private::NetworkAccessibilityImplBase> {
        return std::make_unique<FakeNetworkPathImpl::FakeImpl>(path);
    };
}

} // namespace Platform
