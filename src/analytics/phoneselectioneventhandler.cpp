/*
 * Defines the phone-selection funnel: "Initiated" is recorded when an episode is created, and
 * "Skip", "Success" and "Fail" fire on their notification names. An episode starts on
 * PhoneSelectionInitiated only while none is live, and it ends through finishOldest on any one of
 * the three outcomes.
 */
#include "phoneselectioneventhandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"

#include <QCoreApplication>

namespace {

const QString kCategory = QStringLiteral("Phone selection");

class PhoneSelectionInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

class PhoneSelectionSkipEvent : public NamedEvent
{
public:
    PhoneSelectionSkipEvent()
        : NamedEvent(SimpleEventData::PhoneSelectionSkip)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Skip"), false); }
};

class PhoneSelectionSuccessEvent : public NamedEvent
{
public:
    PhoneSelectionSuccessEvent()
        : NamedEvent(SimpleEventData::PhoneSelectionSuccess)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Success"), true); }
};

class PhoneSelectionFailEvent : public NamedEvent
{
public:
    PhoneSelectionFailEvent()
        : NamedEvent(SimpleEventData::PhoneSelectionFail)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Fail"), false); }
};

} // namespace

PhoneSelectionEventHandler::PhoneSelectionEventHandler()
{
    addEvent(QSharedPointer<PhoneSelectionInitiatedEvent>::create());
    addEvent(QSharedPointer<PhoneSelectionSkipEvent>::create());
    addEvent(QSharedPointer<PhoneSelectionSuccessEvent>::create());
    addEvent(QSharedPointer<PhoneSelectionFailEvent>::create());
}

QSharedPointer<EventObject> PhoneSelectionEventHandler::createEventObject(const SimpleEventData &notification)
{
    // A new start while an episode is live is ignored, not restarted.
    if (notification.name() != SimpleEventData::PhoneSelectionInitiated || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(5, kCategory);
}

QSharedPointer<EventObject>
PhoneSelectionEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    // Only the three outcome notifications end the episode; every other notification leaves it
    // live.
    switch (notification.name()) {
    case SimpleEventData::PhoneSelectionSkip:
    case SimpleEventData::PhoneSelectionSuccess:
    case SimpleEventData::PhoneSelectionFail:
        return finishOldest();
    default:
        return nullptr;
    }
}
