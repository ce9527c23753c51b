#pragma once

#include "networkaccessibilityimplbase.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

// Tells its owner whether the machine has a usable network path right now, and
// over which kinds of interfaces. Each owner creates and starts its own
// instance. stateChanged may come from a thread other than the owner's, so
// receivers connect it with a context object of their own thread.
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

Q_SIGNALS:
    void stateChanged(Platform::NetworkAccessibilityState state);
    void dnsServersUpdated(QStringList dnsServers);

private:
    std::unique_ptr<Private::NetworkAccessibilityImplBase> m_impl;
};

} // namespace Platform

Q_DECLARE_METATYPE(Platform::NetworkAccessibilityState)
