/*
 * Keeps the last proximity reading handed in through report(), and only while the sensor is
 * active.
 */
#include "proximitysensor.h"

namespace Platform {

ProximitySensor::ProximitySensor(QObject *parent)
    : QObject(parent)
{ }

void ProximitySensor::setActive(bool active)
{
    m_active = active;
}

void ProximitySensor::report(bool close)
{
    // An inactive sensor drops the reading without announcing it.
    if (!m_active)
        return;
    m_close = close;
    Q_EMIT readingChanged();
}

} // namespace Platform
