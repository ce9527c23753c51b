/*
 * Holds an episode's prototypes, the records they fired and the last values seen per notification
 * name; its age counts from construction.
 */
#include "eventobject.h"

#include "event.h"

EventObject::EventObject(QString name)
    : name(std::move(name))
{
    m_timer.start();
}

EventObject::~EventObject() = default;

void EventObject::changeState(const SimpleEventData &) { }

bool EventObject::handle(const SimpleEventData &notification)
{
    changeState(notification);
    // operator[] inserts an empty map the first time a name is seen, so that name's first
    // non-empty notification always passes. For example, question A passes, a second A is dropped,
    // then B passes.
    QVariantMap &last = m_lastData[notification.name()];
    if (!notification.values().isEmpty() && notification.values() == last)
        return false;
    bool fired = false;
    for (const QSharedPointer<Event> &event : std::as_const(m_events)) {
        if (event->handle(this, notification)) {
            // data is asked right after isReady, so a prototype may keep what isReady read for it.
            m_eventDataQueue.append(event->data(this));
            fired = true;
        }
    }
    last = notification.values();
    return fired;
}

void EventObject::attachEvent(QSharedPointer<Event> event)
{
    m_events.append(std::move(event));
}

EventData EventObject::dequeueEventData()
{
    if (m_eventDataQueue.isEmpty()) {
        EventData empty;
        empty.isEmpty = true;
        return empty;
    }
    return m_eventDataQueue.takeFirst();
}

qint64 EventObject::lifeTime() const
{
    // Integer division: 2999 ms counts as 2 seconds.
    return m_timer.elapsed() / 1000;
}
