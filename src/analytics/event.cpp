/*
 * Numbers each prototype from a process-wide counter, keeps a per-installation first-seen flag for
 * it in the user's INI settings, and builds records whose category is the episode's name. The
 * three ready rules fire on an episode's first notification, on its finishing one, or on one
 * notification name.
 */
#include "event.h"

#include "eventobject.h"

#include <QCoreApplication>

#include <atomic>
#include <utility>

namespace {
std::atomic<int> g_nextEventId {0};
} // namespace

Event::Event()
    : m_id(g_nextEventId++)
    , m_settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                 QCoreApplication::applicationName())
{ }

Event::~Event() = default;

void Event::restartIdSequence()
{
    g_nextEventId = 0;
}

bool Event::handle(EventObject *object, const SimpleEventData &notification)
{
    return isReady(object, notification);
}

bool Event::isUnique()
{
    const QString key = QStringLiteral("Event_%1").arg(m_id);
    // An unset key reads as true, and every call writes false, so a key such as Event_3 answers
    // true once and false ever after.
    const bool unique = m_settings.value(key, QStringLiteral("true")).toString() == QLatin1String("true");
    m_settings.setValue(key, QStringLiteral("false"));
    return unique;
}

EventData Event::record(EventObject *object, const QString &action, bool firstTime, const QString &label,
                        const QVariant &value)
{
    EventData data;
    data.category = object->name;
    data.action = action;
    // Short-circuit: isUnique, and with it the settings write, runs only for first-time actions.
    if (firstTime && isUnique())
        data.action += QObject::tr(" unique");
    data.label = label;
    data.value = value;
    return data;
}

bool CreateEvent::isReady(EventObject *object, const SimpleEventData &)
{
    // Reads and clears the episode's flag in one step, so this fires only on the first
    // notification the episode sees, the one that created it.
    return std::exchange(object->isCreated, false);
}

bool DestroyEvent::isReady(EventObject *object, const SimpleEventData &)
{
    return object->isFinished;
}

bool NamedEvent::isReady(EventObject *, const SimpleEventData &notification)
{
    return notification.name() == m_name;
}
