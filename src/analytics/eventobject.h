#pragma once

#include "eventdata.h"
#include "simpleeventdata.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSharedPointer>

class Event;

// One live episode of a category (a sign-in attempt, a call, a payment): the
// prototypes attached to it and the records they built, oldest first.
class EventObject
{
public:
    explicit EventObject(QString name);
    virtual ~EventObject();
    EventObject(const EventObject &) = delete;
    EventObject &operator=(const EventObject &) = delete;

    virtual void changeState(const SimpleEventData &notification);

    // True when a prototype fired. A repeat of the last non-empty values of
    // the same notification reaches no prototype.
    bool handle(const SimpleEventData &notification);
    void attachEvent(QSharedPointer<Event> event);
    // The oldest record; an empty one when none is queued.
    EventData dequeueEventData();
    // Age in whole seconds.
    qint64 lifeTime() const;

    const QString name;
    bool isCreated = true;
    bool isFinished = false;

private:
    QList<QSharedPointer<Event>> m_events;
    QList<EventData> m_eventDataQueue;
    QElapsedTimer m_timer;
    QHash<SimpleEventData::Name, QVariantMap> m_lastData;
};
