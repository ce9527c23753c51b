/*
 * Creates a registration episode with its abort lock off and logs that state.
 */
#include "registrationeventobject.h"

#include "analyticslog.h"

RegistrationEventObject::RegistrationEventObject(QString name)
    : EventObject(std::move(name))
{
    qCDebug(lcAnalytics).nospace() << "RegistrationEventObject: " << m_abortLock;
}
