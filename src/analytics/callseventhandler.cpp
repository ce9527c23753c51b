/*
 * Records phone calls in the Call category, one episode per call, opened by each CallAddCall and
 * closed by the CallRemoveCall with the same phone number. createEventObject fills the new
 * CallEventObject from the starting notification. It also stamps the call with the last dialling
 * or list click that changeState saw. The events then read that object, whose state and error
 * follow later notifications of its number, to decide on Answered, Declined, standby and transfer
 * records. The standby pair also writes back to the object, so each hold is reported once on and
 * once off.
 */
#include "callseventhandler.h"

#include "calleventobject.h"
#include "event.h"
#include "eventfactory.h"
#include "notificationvalues.h"

#include <QCoreApplication>

using namespace NotificationValues;

namespace {

const QString kCallCategory = QStringLiteral("Call");
// The engine-neutral numbers the call notifications carry.
constexpr int kIncoming = 1;
constexpr int kAnswered = 1;
constexpr int kOnHold = 4;
constexpr int kDeclined = 4;

CallEventObject *callOf(EventObject *object)
{
    return dynamic_cast<CallEventObject *>(object);
}

bool isMatching(EventObject *object, const SimpleEventData &notification)
{
    const CallEventObject *call = callOf(object);
    // A non-call episode never matches, so callers dereference the call only after this test
    // succeeds.
    return call && call->matches(notification);
}

class CallInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

// The duration is the one the starting notification carried.
class CallEndedEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override
    {
        const CallEventObject *call = callOf(object);
        return record(object, QObject::tr("Ended"), true, {}, call ? call->duration : 0);
    }
};

class CallAnsweredEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        const CallEventObject *call = callOf(object);
        // No notification name is tested here: any notification of this number qualifies once the
        // call is incoming and its state reads answered.
        return isMatching(object, notification) && call->direction == kIncoming && call->state == kAnswered;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Answered"), true); }
};

class CallTransferedEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        const CallEventObject *call = callOf(object);
        if (!call || notification.name() != SimpleEventData::CallTransfered)
            return false;
        // A transfer names two numbers; the call qualifies when it is either of them.
        return textValue(notification, QStringLiteral("phoneNumber1")) == call->phoneNumber
            || textValue(notification, QStringLiteral("phoneNumber2")) == call->phoneNumber;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Transfered"), true); }
};

// Nothing tells the funnel that a call joined a conference.
class CallAddedToConferenceEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &) override { return false; }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("AddedToConference"), false);
    }
};

class CallDeclinedEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        return isMatching(object, notification) && callOf(object)->error == kDeclined;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Declined"), true); }
};

class CallStandbyOnEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        CallEventObject *call = callOf(object);
        // Setting isStandby here makes the hold report once: further notifications while the state
        // stays on hold find the flag set and are refused.
        if (!isMatching(object, notification) || call->state != kOnHold || call->isStandby)
            return false;
        call->isStandby = true;
        return true;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Standby on"), false); }
};

class CallStandbyOffEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        CallEventObject *call = callOf(object);
        if (!isMatching(object, notification) || call->state == kOnHold || !call->isStandby)
            return false;
        // Example: a call on hold comes back with pausedDuration 12 in the notification, so
        // Standby off fires once, stores 12, and the record reports it. A missing value gives 0.
        call->pausedDuration = intValue(notification, QStringLiteral("pausedDuration"), 0);
        call->isStandby = false;
        return true;
    }
    EventData data(EventObject *object) override
    {
        const CallEventObject *call = callOf(object);
        return record(object, QObject::tr("Standby off"), false, {}, call ? call->pausedDuration : 0);
    }
};

// Relies on the enum order: every name from WorkContactClicked to MissedContactPressAndHold
// counts, so a name placed inside that range becomes an origin too.
bool isOrigin(SimpleEventData::Name name)
{
    return name == SimpleEventData::Dialing
        || (name >= SimpleEventData::WorkContactClicked
            && name <= SimpleEventData::MissedContactPressAndHold);
}

} // namespace

CallsEventHandler::CallsEventHandler()
{
    addEvent(QSharedPointer<CallInitiatedEvent>::create());
    addEvent(QSharedPointer<CallEndedEvent>::create());
    addEvent(QSharedPointer<CallAnsweredEvent>::create());
    addEvent(QSharedPointer<CallTransferedEvent>::create());
    addEvent(QSharedPointer<CallAddedToConferenceEvent>::create());
    addEvent(QSharedPointer<CallDeclinedEvent>::create());
    addEvent(QSharedPointer<CallStandbyOnEvent>::create());
    addEvent(QSharedPointer<CallStandbyOffEvent>::create());
}

void CallsEventHandler::changeState(const SimpleEventData &notification)
{
    // Other notifications leave the last origin in place, so it lasts until the next dialling or
    // list click, across calls as well.
    if (isOrigin(notification.name()))
        m_lastOrigin = notification.name();
}

QSharedPointer<EventObject> CallsEventHandler::createEventObject(const SimpleEventData &notification)
{
    // There is no check for live episodes here: each CallAddCall opens its own, so several calls
    // can be live at once.
    if (notification.name() != SimpleEventData::CallAddCall)
        return nullptr;
    const QSharedPointer<EventObject> episode = makeEventObject(10, kCallCategory);
    if (CallEventObject *call = callOf(episode.get())) {
        call->phoneNumber = textValue(notification, QStringLiteral("phoneNumber"));
        // Missing fields read as 0, so a call without a direction is labelled outgoing by
        // directedName.
        call->direction = intValue(notification, QStringLiteral("direction"), 0);
        call->state = intValue(notification, QStringLiteral("state"), 0);
        call->error = intValue(notification, QStringLiteral("error"), 0);
        call->duration = intValue(notification, QStringLiteral("duration"), 0);
        call->pausedDuration = intValue(notification, QStringLiteral("pausedDuration"), 0);
        call->origin = m_lastOrigin;
    }
    return episode;
}

QSharedPointer<EventObject> CallsEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::CallRemoveCall)
        return nullptr;
    // The first live call whose number matches is ended; a removal for an unknown number ends
    // none.
    for (const QSharedPointer<EventObject> &episode : std::as_const(eventObjects)) {
        if (isMatching(episode.get(), notification))
            return episode;
    }
    return nullptr;
}
