#include "fakenetworkpath.h"

#include <QMutex>

#include <algorithm>

#include <vector>

namespace Platform {

struct FakeNetworkPath::Shared
{
    mutable QMutex mutex;
    NetworkAccessibilityState state = NetworkAccessibilityBits::None;
    // Sinks of started watchers, by watcher.
    std::vector<std::pair<const void *, NetworkAccessibilityStateGetter>> sinks;
};

namespace {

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
        if (m_started)
            return;
        m_started = true;
        m_path->sinks.emplace_back(this, std::move(stateSink));
    }
    void stop() override
    {
        QMutexLocker lock(&m_path->mutex);
        m_started = false;
        auto &sinks = m_path->sinks;
        sinks.erase(
            std::remove_if(sinks.begin(), sinks.end(), [this](const auto &s) { return s.first == this; }),
            sinks.end());
    }
    QStringList dnsServers() override { return {QStringLiteral("127.0.0.53")}; }
    NetworkAccessibilityState state() const override
    {
        QMutexLocker lock(&m_path->mutex);
        return m_started ? m_path->state : NetworkAccessibilityBits::None;
    }

private:
    std::shared_ptr<FakeNetworkPath::Shared> m_path;
    bool m_started = false; // guarded by the path's mutex
};

} // namespace

FakeNetworkPath::FakeNetworkPath(NetworkAccessibilityState initial)
    : d(std::make_shared<Shared>())
{
    d->state = initial;
}

FakeNetworkPath::~FakeNetworkPath() = default;

void FakeNetworkPath::setState(NetworkAccessibilityState state)
{
    std::vector<NetworkAccessibilityStateGetter> toTell;
    {
        QMutexLocker lock(&d->mutex);
        if (d->state == state)
            return;
        d->state = state;
        for (const auto &sink : d->sinks)
            toTell.push_back(sink.second);
    }
    for (const auto &sink : toTell)
        sink(state);
}

NetworkAccessibilityState FakeNetworkPath::state() const
{
    QMutexLocker lock(&d->mutex);
    return d->state;
}

NetworkAccessibility::ImplFactory FakeNetworkPath::factory() const
{
    std::shared_ptr<Shared> path = d;
    return [path]() -> std::unique_ptr<Private::NetworkAccessibilityImplBase> {
        return std::make_unique<FakeImpl>(path);
    };
}

} // namespace Platform
