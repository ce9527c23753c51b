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
    m_proximity->setActive(enable);
    if (enable && !m_proximity->isActive())
        qCDebug(lcPlatform) << "no proximity sensor on this device";
}

} // namespace Platform::Private
