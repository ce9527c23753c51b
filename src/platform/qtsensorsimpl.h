#pragma once

#include "sensorsimplbase.h"

#include <memory>

class QProximitySensor;

namespace Platform::Private {

// The sensors of the device as Qt Sensors finds them. The proximity sensor
// is made on the first request to switch it on, so that nothing loads the
// sensor back ends before then; without a back end (most desktops) it never
// becomes active.
class QtSensorsImpl : public SensorsImplBase
{
public:
    QtSensorsImpl();
    ~QtSensorsImpl() override;

    void enableProximity(bool enable) override;

    // The proximity sensor once made, else null.
    QProximitySensor *proximitySensor() const { return m_proximity.get(); }

private:
    std::unique_ptr<QProximitySensor> m_proximity;
};

} // namespace Platform::Private
