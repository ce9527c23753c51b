/*
 * Forwards proximity requests to a platform implementation, by default one over Qt Sensors. With a
 * null implementation, enableProximity does nothing.
 */
#include "sensors.h"

#include "qtsensorsimpl.h"

namespace Platform {

Sensors::Sensors(QObject *parent)
    : Sensors(std::make_unique<Private::QtSensorsImpl>(), parent)
{ }

Sensors::Sensors(std::unique_ptr<Private::SensorsImplBase> impl, QObject *parent)
    : QObject(parent)
    , m_impl(std::move(impl))
{ }

Sensors::~Sensors() = default;

void Sensors::enableProximity(bool enable)
{
    if (m_impl)
        m_impl->enableProximity(enable);
}

} // namespace Platform
