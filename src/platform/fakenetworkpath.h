#pragma once

#include "networkaccessibility.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <memory>

namespace Platform {

// A network path that tests switch by hand. Install factory() with
// NetworkAccessibility::setImplFactory; every watcher it creates reports this
// path. Each setState() or setPath() is one update of the path, which every
// started watcher tells by the report rules of the real ones, at once, on the
// caller's thread.
class FakeNetworkPath
{
public:
    explicit FakeNetworkPath(NetworkAccessibilityState initial = NetworkAccessibilityBits::Wired);
    ~FakeNetworkPath();

    // An update to this state over the same addresses.
    void setState(NetworkAccessibilityState state);
    // An update to this state over the addresses the path names (any text
    // that differs from the last one is another address or network).
    void setPath(NetworkAccessibilityState state, const QByteArray &path);
    NetworkAccessibilityState state() const;
    // The hosts a watcher was last told its owner's traffic goes to.
    QList<QHostAddress> routeDestinations() const;
    NetworkAccessibility::ImplFactory factory() const;

    struct Shared;

private:
    std::shared_ptr<Shared> d;
};

} // namespace Platform
