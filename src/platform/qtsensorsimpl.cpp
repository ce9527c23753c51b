#include "qtsensorsimpl.h"

#include "platformlog.h"

#include <QProximitySensor>

namespace Platform::Private {

QtSensorsImpl::QtSensorsImpl() = default;

QtSensorsImpl::~QtSensorsImpl() = default;

void QtSensorsImpl::enableProximity(bool enable)
{
    if (!m_proximity) {
        if (!enable)
            return;
        m_proximity = std::make_unique<QProximitySensor>();
    }
    // Started and stopped at once: setActive() would start it only on the
    // next turn of the event loop, after a switch off that came meanwhile.
    if (!enable) {
        m_proximity->stop();
        return;
    }
    if (!m_proximity->start())
        qCDebug(lcPlatform) << "no proximity sensor on this device";
}

} // namespace Platform::Private
