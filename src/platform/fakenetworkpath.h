#pragma once

#include "networkaccessibility.h"

#include <memory>

namespace Platform {

// A network path that tests switch by hand. Install factory() with
// NetworkAccessibility::setImplFactory; every watcher it creates reports this
// path, and setState() tells every started watcher at once, on the caller's thread.
class FakeNetworkPath
{
public:
    explicit FakeNetworkPath(NetworkAccessibilityState initial = NetworkAccessibilityBits::Wired);
    ~FakeNetworkPath();

    void setState(NetworkAccessibilityState state);
    NetworkAccessibilityState state() const;
    NetworkAccessibility::ImplFactory factory() const;

    struct Shared;

private:
    std::shared_ptr<Shared> d;
};

} // namespace Platform
