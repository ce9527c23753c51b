/*
 * Runs one category's episodes through each notification in a fixed order. State is updated first,
 * then a new episode may start with every prototype attached, then one may be marked finished.
 * Then each live episode, oldest first, gets the notification. Episodes that fired join a queue
 * that the funnel drains through dequeueActiveEventObject.
 */
#include "eventhandler.h"

#include "analyticslog.h"
#include "event.h"
#include "eventobject.h"

EventHandler::EventHandler() = default;
EventHandler::~EventHandler() = default;

void EventHandler::changeState(const SimpleEventData &) { }

bool EventHandler::handle(const SimpleEventData &notification)
{
    changeState(notification);
    if (const QSharedPointer<EventObject> created = createEventObject(notification)) {
        // Every episode gets the same prototype objects, in the order addEvent was called.
        for (const QSharedPointer<Event> &event : std::as_const(m_events))
            created->attachEvent(event);
        eventObjects.append(created);
    }
    if (const QSharedPointer<EventObject> finished = destroyEventObject(notification))
        finished->isFinished = true;

    bool queued = false;
    // A finished episode still sees the notification that finished it.
    const QList<QSharedPointer<EventObject>> live = eventObjects;
    for (const QSharedPointer<EventObject> &object : live) {
        if (object->handle(notification)) {
            m_activeEventObjects.enqueue(object);
            queued = true;
        }
        if (object->isFinished)
            eventObjects.removeOne(object);
    }
    return queued;
}

QSharedPointer<EventObject> EventHandler::dequeueActiveEventObject()
{
    // Null on an empty queue ends the funnel's draining loop.
    return m_activeEventObjects.isEmpty() ? nullptr : m_activeEventObjects.dequeue();
}

void EventHandler::addEvent(QSharedPointer<Event> event)
{
    m_events.append(std::move(event));
}

QSharedPointer<EventObject> EventHandler::oldestEventObject() const
{
    // value(0) gives null for an empty list.
    return eventObjects.value(0);
}

QSharedPointer<EventObject> EventHandler::finishOldest() const
{
    if (eventObjects.isEmpty())
        return nullptr;
    qCCritical(lcAnalytics).noquote() << "eventObjects().size() > 0";
    return eventObjects.constFirst();
}
