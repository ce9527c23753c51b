/*
 * Gives the manager-recreate request its own event type, registered with Qt once per process on
 * the first type() call.
 */
#include "namrecreateevent.h"

#include <mutex>

int NAMRecreateEvent::m_NAMRecreateEventType = 0;

NAMRecreateEvent::NAMRecreateEvent()
    : QEvent(type())
{ }

NAMRecreateEvent::~NAMRecreateEvent() = default;

QEvent::Type NAMRecreateEvent::type()
{
    static std::once_flag registered;
    std::call_once(registered, [] { m_NAMRecreateEventType = QEvent::registerEventType(-1); });
    return static_cast<QEvent::Type>(m_NAMRecreateEventType);
}
