/*
 * Turns about-screen notifications into analytics records in the About category. An episode opens
 * on AboutOpened and closes on AboutClosed. The constructor registers four events, and each one
 * builds the record for a single step. createEventObject and destroyEventObject decide when the
 * base class starts and ends an episode.
 */
#include "abouthandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"

#include <QCoreApplication>

namespace {

const QString kAboutCategory = QStringLiteral("About");

class AboutOpenedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Opened"), false); }
};

class AboutFacebookClickedEvent : public NamedEvent
{
public:
    AboutFacebookClickedEvent()
        : NamedEvent(SimpleEventData::FacebookClicked)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Facebook clicked"), false);
    }
};

class AboutRateUsClickedEvent : public NamedEvent
{
public:
    AboutRateUsClickedEvent()
        : NamedEvent(SimpleEventData::RateUsClicked)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Rate us clicked"), false);
    }
};

class AboutClosedEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Closed"), false); }
};

} // namespace

AboutHandler::AboutHandler()
{
    addEvent(QSharedPointer<AboutOpenedEvent>::create());
    addEvent(QSharedPointer<AboutFacebookClickedEvent>::create());
    addEvent(QSharedPointer<AboutRateUsClickedEvent>::create());
    addEvent(QSharedPointer<AboutClosedEvent>::create());
}

QSharedPointer<EventObject> AboutHandler::createEventObject(const SimpleEventData &notification)
{
    // A second AboutOpened while an episode is still live is ignored, so at most one about episode
    // exists at a time.
    if (notification.name() != SimpleEventData::AboutOpened || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(8, kAboutCategory);
}

QSharedPointer<EventObject> AboutHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::AboutClosed)
        return nullptr;
    // Any AboutClosed ends the oldest live episode, which is the only one the creation check
    // allows.
    return finishOldest();
}
