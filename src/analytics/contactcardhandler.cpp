/*
 * Records contact cards in the ContactCard category, one episode from ContactCardOpened to
 * ContactCardClosed. changeState remembers the last list click, createEventObject copies it into
 * the new episode, and the Opened record turns it into the list's label.
 */
#include "contactcardhandler.h"

#include "contactcardeventobject.h"
#include "event.h"
#include "eventfactory.h"

#include <QCoreApplication>

namespace {

const QString kContactCardCategory = QStringLiteral("ContactCard");

// The list a card was opened from, by the name of the click.
QString originLabel(int origin)
{
    // Clicks outside the four lists, and -1 when no click came, give an empty label.
    switch (origin) {
    case SimpleEventData::WorkContactClicked:
        return QObject::tr("Work");
    case SimpleEventData::PersonalContactClicked:
        return QObject::tr("Personal");
    case SimpleEventData::RecentsContactClicked:
        return QObject::tr("Recents");
    case SimpleEventData::MissedContactClicked:
        return QObject::tr("Missed");
    default:
        return {};
    }
}

class ContactCardOpenedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override
    {
        const auto *card = dynamic_cast<ContactCardEventObject *>(object);
        return record(object, QObject::tr("Opened"), false, originLabel(card ? card->origin : -1));
    }
};

class ContactCardClosedEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Closed"), false); }
};

} // namespace

ContactCardHandler::ContactCardHandler()
{
    addEvent(QSharedPointer<ContactCardOpenedEvent>::create());
    addEvent(QSharedPointer<ContactCardClosedEvent>::create());
}

void ContactCardHandler::changeState(const SimpleEventData &notification)
{
    // Relies on the enum order: names from WorkContactClicked to MissedContactClicked are list
    // clicks.
    if (notification.name() >= SimpleEventData::WorkContactClicked
        && notification.name() <= SimpleEventData::MissedContactClicked)
        m_lastOrigin = notification.name();
}

QSharedPointer<EventObject> ContactCardHandler::createEventObject(const SimpleEventData &notification)
{
    // A second opening while a card is live is ignored.
    if (notification.name() != SimpleEventData::ContactCardOpened || !eventObjects.isEmpty())
        return nullptr;
    const QSharedPointer<EventObject> episode = makeEventObject(9, kContactCardCategory);
    // The click is not cleared after use, so a card opened with no new click carries the previous
    // one.
    if (auto *card = dynamic_cast<ContactCardEventObject *>(episode.get()))
        card->origin = m_lastOrigin;
    return episode;
}

QSharedPointer<EventObject> ContactCardHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::ContactCardClosed)
        return nullptr;
    return finishOldest();
}
