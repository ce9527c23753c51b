#pragma once

#include "networkaccessibilityimplbase.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

// Tells its owner whether the machine has a usable network path right now, and
// over which kinds of interfaces. Each owner creates and starts its own
// instance. stateChanged and pathChanged may come from a thread other than
// the owner's, so receivers connect them with a context object of their own
// thread.
//
// stateChanged follows the report rules of every watcher: an update with the
// Wi-Fi bit, and one with state 0, every time; any other state when it
// changes. The same state over another address or network (a cable plugged
// into another network, a new lease) is told by pathChanged instead: what is
// bound to the old address, a SIP registration for one, has to be renewed.
class NetworkAccessibility : public QObject
{
    Q_OBJECT

public:
    using ImplFactory = std::function<std::unique_ptr<Private::NetworkAccessibilityImplBase>()>;

    explicit NetworkAccessibility(QObject *parent = nullptr);
    ~NetworkAccessibility() override;

    // The last stored state: 0 before start(), after stop() and without an
    // implementation. Callable from any thread.
    NetworkAccessibilityState state() const;

    // Replaces the platform watcher of every instance created afterwards (tests
    // use a fake path); an empty factory restores the platform's own.
    static void setImplFactory(ImplFactory factory);

public Q_SLOTS:
    // Starts watching; the current state is known when it returns and is not signalled.
    void start();
    // Stops watching; the state becomes 0 without a signal.
    void stop();
    QStringList getDnsServers();
    // The hosts the owner's traffic goes to (the registrar's addresses): the
    // path is the route to them. Looks again at once.
    void setRouteDestinations(const QList<QHostAddress> &destinations);

Q_SIGNALS:
    void stateChanged(Platform::NetworkAccessibilityState state);
    void pathChanged(Platform::NetworkAccessibilityState state);
    void dnsServersUpdated(QStringList dnsServers);

private:
    std::unique_ptr<Private::NetworkAccessibilityImplBase> m_impl;
};

} // namespace Platform

Q_DECLARE_METATYPE(Platform::NetworkAccessibilityState)
