/*
 * Records a local conference as one episode in the Conference category. The first
 * ConferenceAddCall opens it, and ConferenceAbort or the removal of its last line ends it. The
 * ConferenceEventObject counts the joined lines, and the add and remove records report that count.
 * destroyEventObject reads the count to tell the last removal from an earlier one.
 */
#include "conferenceeventhandler.h"

#include "conferenceeventobject.h"
#include "event.h"
#include "eventfactory.h"

#include <QCoreApplication>

namespace {

const QString kConferenceCategory = QStringLiteral("Conference");

// Gives 0 for a null or non-conference episode rather than failing.
int callsOf(EventObject *object)
{
    const auto *conference = dynamic_cast<ConferenceEventObject *>(object);
    return conference ? conference->calls() : 0;
}

class ConferenceInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

class ConferenceAddCallEvent : public NamedEvent
{
public:
    ConferenceAddCallEvent()
        : NamedEvent(SimpleEventData::ConferenceAddCall)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Add call"), false, {}, callsOf(object));
    }
};

class ConferenceRemoveCallEvent : public NamedEvent
{
public:
    ConferenceRemoveCallEvent()
        : NamedEvent(SimpleEventData::ConferenceRemoveCall)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Remove call"), false, {}, callsOf(object));
    }
};

class ConferenceEndedEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Ended"), false, {}, object->lifeTime());
    }
};

} // namespace

ConferenceEventHandler::ConferenceEventHandler()
{
    addEvent(QSharedPointer<ConferenceInitiatedEvent>::create());
    addEvent(QSharedPointer<ConferenceAddCallEvent>::create());
    addEvent(QSharedPointer<ConferenceRemoveCallEvent>::create());
    addEvent(QSharedPointer<ConferenceEndedEvent>::create());
}

QSharedPointer<EventObject> ConferenceEventHandler::createEventObject(const SimpleEventData &notification)
{
    // Later additions while the episode is live are counted by it, not opened anew.
    if (notification.name() != SimpleEventData::ConferenceAddCall || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(4, kConferenceCategory);
}

QSharedPointer<EventObject> ConferenceEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    switch (notification.name()) {
    case SimpleEventData::ConferenceAbort:
        // An abort ends the episode whatever the count.
        return finishOldest();
    case SimpleEventData::ConferenceRemoveCall:
        // Asked before the episode counts this line out: one counted line
        // means the last one is leaving.
        if (callsOf(oldestEventObject().get()) != 1)
            return nullptr;
        // Example: with two lines joined the count is 2, so the first removal sees 2 and is
        // ignored, and the second sees 1 and ends the episode.
        return finishOldest();
    default:
        return nullptr;
    }
}
