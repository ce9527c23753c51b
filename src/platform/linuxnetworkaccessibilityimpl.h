#pragma once

#include "networkaccessibilityimplbase.h"
#include "networkpathreports.h"
#include "routesource.h"

#include <QList>
#include <QMutex>
#include <QPointer>

#include <memory>

namespace Platform::Private::Linux {

// Reads the network path from Qt's network-information back end when one
// loads and knows the answer, else from the interfaces and the routes the
// kernel takes for the traffic (TrafficPath, asking `RouteSource`). It looks again
// when the kernel announces a change of links, addresses or routes, or
// /etc/resolv.conf changes, on the thread that started the watcher; where the
// kernel's announcements cannot be heard, it polls. When nothing can tell, the
// path counts as reachable: calls and web requests are never held back by an
// unknown state.
//
// Every look that finds the path changed (its kinds, or the interfaces,
// gateways and lasting addresses that carry the traffic) is an update, told
// by the rules of NetworkPathReports.
class NetworkAccessibilityImpl final : public NetworkAccessibilityImplBase
{
public:
    // The kernel's routes by default; tests give routes of their own.
    explicit NetworkAccessibilityImpl(std::shared_ptr<RouteSource> routes = {});
    ~NetworkAccessibilityImpl() override;

    void start(NetworkAccessibilityStateGetter stateSink,
               NetworkAccessibilityDnsServersGetter dnsSink) override;
    void stop() override;
    QStringList dnsServers() override;
    NetworkAccessibilityState state() const override;

    void setPathSink(NetworkAccessibilityPathGetter pathSink) override;
    void setRouteDestinations(const QList<QHostAddress> &destinations) override;

    // The name servers of a resolv.conf text.
    static QStringList dnsServersFromResolvConf(const QByteArray &text);

    static constexpr int kPollIntervalMs = 2000;

    // Whether changes are heard as they happen rather than polled for.
    bool followsAnnouncements() const;
    // Looks at the path now, as on an announcement of the kernel.
    void lookAgain();

private:
    // Shared with the poll timer's callbacks, which may outlive this object
    // by one event when the timer lives on another thread.
    struct Look
    {
        NetworkAccessibilityState state = NetworkAccessibilityBits::None;
        QByteArray path;
        bool operator==(const Look &other) const { return state == other.state && path == other.path; }
    };

    struct Shared
    {
        mutable QMutex mutex;
        NetworkPathReports reports;
        Look lastLook;
        NetworkAccessibilityStateGetter stateSink;
        NetworkAccessibilityPathGetter pathSink;
        NetworkAccessibilityDnsServersGetter dnsSink;
        QStringList dnsServers;
        bool started = false;
        // Set at construction, then only read.
        std::shared_ptr<RouteSource> routes;
        QList<QHostAddress> destinations;
    };

    static Look currentPath(RouteSource &routes, const QList<QHostAddress> &destinations);
    static void refresh(const std::shared_ptr<Shared> &shared);
    static QList<QHostAddress> destinationsOf(const std::shared_ptr<Shared> &shared);
    static QStringList updateDnsServers(const std::shared_ptr<Shared> &shared);
    // What looks again on a change: the kernel's announcements and a watch
    // on the resolver's file, else a poll timer.
    static QObject *makeWatch(const std::shared_ptr<Shared> &shared);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QPointer<QObject> m_watch;
    bool m_followsAnnouncements = false;
};

} // namespace Platform::Private::Linux
