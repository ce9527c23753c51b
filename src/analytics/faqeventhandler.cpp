/*
 * Tracks the questions screen as one episode: opening starts it, each activated question is
 * recorded with its text as the label, and closing finishes it. Opening and closing are first-time
 * actions, so their first record per installation gets the unique suffix.
 */
#include "faqeventhandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"
#include "notificationvalues.h"

#include <QCoreApplication>

using namespace NotificationValues;

namespace {

const QString kFAQCategory = QStringLiteral("FAQ");

class FaqOpenedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Opened"), true); }
};

class FaqQuestionActivatedEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::FaqQuestionActivated)
            return false;
        // Kept in the shared prototype; data reads it within the same episode handle call, before
        // any later notification can overwrite it.
        m_question = textValue(notification, QStringLiteral("question"));
        return true;
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Question activated"), false, m_question);
    }

private:
    QString m_question;
};

class FaqClosedEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Closed"), true); }
};

} // namespace

FaqEventHandler::FaqEventHandler()
{
    addEvent(QSharedPointer<FaqOpenedEvent>::create());
    addEvent(QSharedPointer<FaqQuestionActivatedEvent>::create());
    addEvent(QSharedPointer<FaqClosedEvent>::create());
}

QSharedPointer<EventObject> FaqEventHandler::createEventObject(const SimpleEventData &notification)
{
    // A second opening while an episode is live starts nothing.
    if (notification.name() != SimpleEventData::FaqOpened || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(7, kFAQCategory);
}

QSharedPointer<EventObject> FaqEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::FaqClosed)
        return nullptr;
    // With no live episode nothing is finished. Otherwise the episode is marked, the Closed
    // prototype fires on this same notification, and the handler then drops the episode.
    return finishOldest();
}
