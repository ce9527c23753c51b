/*
 * Defines the self-registration funnel and its episode rules. Every RegistrationInitiated creates
 * an episode, and if an older one is still live, destroyEventObject hands that one back.
 * changeState sets the oldest episode's abort lock on RegistrationUserEnd. After that,
 * RegistrationClosed neither records "Abort" nor ends the episode, and the episode ends on
 * RegistrationAccountActivated or on the next start.
 */
#include "registrationeventhandler.h"

#include "analyticslog.h"
#include "event.h"
#include "eventfactory.h"
#include "registrationeventobject.h"

#include <QCoreApplication>

namespace {

const QString kRegistrationCategory = QStringLiteral("Registration");

// Null or any other kind of episode counts as unlocked.
bool isLocked(EventObject *object)
{
    const auto *registration = dynamic_cast<RegistrationEventObject *>(object);
    return registration && registration->abortLock();
}

class RegistrationInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

class RegistrationFailEvent : public NamedEvent
{
public:
    RegistrationFailEvent()
        : NamedEvent(SimpleEventData::RegistrationFail)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Fail"), false); }
};

class RegistrationUserEndEvent : public NamedEvent
{
public:
    RegistrationUserEndEvent()
        : NamedEvent(SimpleEventData::RegistrationUserEnd)
    { }
    EventData data(EventObject *object) override
    {
        // UserEnd and AccountActivated also pass the episode's lifetime to the record.
        return record(object, QObject::tr("UserEnd"), true, {}, object->lifeTime());
    }
};

class RegistrationAccountActivatedEvent : public NamedEvent
{
public:
    RegistrationAccountActivatedEvent()
        : NamedEvent(SimpleEventData::RegistrationAccountActivated)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("AccountActivated"), true, {}, object->lifeTime());
    }
};

class RegistrationAbortEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        // Fires only when the screen closes before the user has ended the registration.
        return notification.name() == SimpleEventData::RegistrationClosed && !isLocked(object);
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Abort"), false); }
};

} // namespace

RegistrationEventHandler::RegistrationEventHandler()
{
    addEvent(QSharedPointer<RegistrationInitiatedEvent>::create());
    addEvent(QSharedPointer<RegistrationFailEvent>::create());
    addEvent(QSharedPointer<RegistrationUserEndEvent>::create());
    addEvent(QSharedPointer<RegistrationAccountActivatedEvent>::create());
    addEvent(QSharedPointer<RegistrationAbortEvent>::create());
}

void RegistrationEventHandler::changeState(const SimpleEventData &notification)
{
    // Only RegistrationUserEnd sets the lock, and only on the oldest episode; nothing here ever
    // clears it.
    if (notification.name() != SimpleEventData::RegistrationUserEnd)
        return;
    if (auto *registration = dynamic_cast<RegistrationEventObject *>(oldestEventObject().get()))
        registration->setAbortLock(true);
}

QSharedPointer<EventObject> RegistrationEventHandler::createEventObject(const SimpleEventData &notification)
{
    // Unlike the other funnels, a start is never refused while an episode is live.
    if (notification.name() != SimpleEventData::RegistrationInitiated)
        return nullptr;
    return makeEventObject(2, kRegistrationCategory);
}

QSharedPointer<EventObject> RegistrationEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    switch (notification.name()) {
    case SimpleEventData::RegistrationInitiated:
        // The new episode is already live: a second one means an older one
        // was left unfinished, and the new start replaces it.
        return eventObjects.size() > 1 ? oldestEventObject() : nullptr;
    case SimpleEventData::RegistrationClosed:
        // A locked episode survives the close and waits for activation or a new start.
        if (isLocked(oldestEventObject().get()))
            return nullptr;
        return finishOldest();
    case SimpleEventData::RegistrationAccountActivated:
        return finishOldest();
    default:
        return nullptr;
    }
}
