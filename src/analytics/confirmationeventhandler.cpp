/*
 * Records registration confirmation in the Confirmation category, one episode from
 * ConfirmationInitiated to ConfirmationSuccess or the registration closing. Failures are recorded
 * without ending the episode, so retries stay inside the same attempt. The success record carries
 * the episode's lifeTime().
 */
#include "confirmationeventhandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"

#include <QCoreApplication>

namespace {

const QString kConfirmationCategory = QStringLiteral("Confirmation");

// Every start notification counts, also one that reaches a live episode.
class ConfirmationInitiatedEvent : public NamedEvent
{
public:
    ConfirmationInitiatedEvent()
        : NamedEvent(SimpleEventData::ConfirmationInitiated)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

class ConfirmationFailEvent : public NamedEvent
{
public:
    ConfirmationFailEvent()
        : NamedEvent(SimpleEventData::ConfirmationFail)
    { }
    // A failure leaves the episode live for another try.
    EventData data(EventObject *object) override { return record(object, QObject::tr("Fail"), false); }
};

class ConfirmationSuccessEvent : public NamedEvent
{
public:
    ConfirmationSuccessEvent()
        : NamedEvent(SimpleEventData::ConfirmationSuccess)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Success"), true, {}, object->lifeTime());
    }
};

} // namespace

ConfirmationEventHandler::ConfirmationEventHandler()
{
    addEvent(QSharedPointer<ConfirmationInitiatedEvent>::create());
    addEvent(QSharedPointer<ConfirmationFailEvent>::create());
    addEvent(QSharedPointer<ConfirmationSuccessEvent>::create());
}

QSharedPointer<EventObject> ConfirmationEventHandler::createEventObject(const SimpleEventData &notification)
{
    // Only the first start opens an episode; later ones reach the live one.
    if (notification.name() != SimpleEventData::ConfirmationInitiated || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(3, kConfirmationCategory);
}

QSharedPointer<EventObject> ConfirmationEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    // Closing the registration ends the episode too, so an abandoned confirmation does not stay
    // live.
    if (notification.name() != SimpleEventData::ConfirmationSuccess
        && notification.name() != SimpleEventData::RegistrationClosed)
        return nullptr;
    return finishOldest();
}
