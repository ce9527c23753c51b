#pragma once

namespace Platform::Private {

// What the sensors facade asks of the platform: switching the proximity
// sensor on and off.
class SensorsImplBase
{
public:
    virtual ~SensorsImplBase() = default;

    virtual void enableProximity(bool enable) = 0;
};

} // namespace Platform::Private
