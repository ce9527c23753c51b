#pragma once

#include <QList>
#include <QQueue>
#include <QSharedPointer>

class Event;
class EventObject;
class SimpleEventData;

// The handler of one category: starts and finishes its episodes and offers
// every notification to each live one.
class EventHandler
{
public:
    EventHandler();
    virtual ~EventHandler();
    EventHandler(const EventHandler &) = delete;
    EventHandler &operator=(const EventHandler &) = delete;

    // The episode this notification starts, or null.
    virtual QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) = 0;
    // The live episode this notification finishes, or null.
    virtual QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) = 0;
    virtual void changeState(const SimpleEventData &notification);

    // True when an episode queued records.
    bool handle(const SimpleEventData &notification);
    // The oldest episode that queued records, or null.
    QSharedPointer<EventObject> dequeueActiveEventObject();
    void addEvent(QSharedPointer<Event> event);

protected:
    // The oldest live episode, or null.
    QSharedPointer<EventObject> oldestEventObject() const;
    // The oldest live episode, to be finished; the finish is logged.
    QSharedPointer<EventObject> finishOldest() const;

    // Live episodes, oldest first.
    QList<QSharedPointer<EventObject>> eventObjects;

private:
    QList<QSharedPointer<Event>> m_events;
    QQueue<QSharedPointer<EventObject>> m_activeEventObjects;
};
