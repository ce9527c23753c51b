#pragma once

#include "networkaccessibilityimplbase.h"

#include <QList>
#include <QMutex>
#include <QNetworkInterface>
#include <QPointer>

#include <memory>

class QTimer;

namespace Platform::Private::Linux {

// Reads the network path from Qt's network-information back end when one
// loads and knows the answer, else from the interface list, polled on the
// thread that started the watcher. When nothing can tell, the path counts as
// reachable: calls and web requests are never held back by an unknown state.
class NetworkAccessibilityImpl final : public NetworkAccessibilityImplBase
{
public:
    NetworkAccessibilityImpl();
    ~NetworkAccessibilityImpl() override;

    void start(NetworkAccessibilityStateGetter stateSink,
               NetworkAccessibilityDnsServersGetter dnsSink) override;
    void stop() override;
    QStringList dnsServers() override;
    NetworkAccessibilityState state() const override;

    // The state that a list of interfaces gives; an empty list tells nothing.
    static NetworkAccessibilityState stateFromInterfaces(const QList<QNetworkInterface> &interfaces);
    // The name servers of a resolv.conf text.
    static QStringList dnsServersFromResolvConf(const QByteArray &text);

    static constexpr int kPollIntervalMs = 2000;

private:
    // Shared with the poll timer's callbacks, which may outlive this object
    // by one event when the timer lives on another thread.
    struct Shared
    {
        mutable QMutex mutex;
        NetworkAccessibilityState state = NetworkAccessibilityBits::None;
        NetworkAccessibilityStateGetter stateSink;
        NetworkAccessibilityDnsServersGetter dnsSink;
        QStringList dnsServers;
        bool started = false;
    };

    static NetworkAccessibilityState currentPathState();
    static void refresh(const std::shared_ptr<Shared> &shared);
    static QStringList updateDnsServers(const std::shared_ptr<Shared> &shared);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QPointer<QTimer> m_pollTimer;
};

} // namespace Platform::Private::Linux
