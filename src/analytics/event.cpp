#include "event.h"

#include "eventobject.h"

#include <QCoreApplication>

#include <utility>

namespace {
// Prototypes are built on the worker thread only.
int g_nextEventId = 0;
} // namespace

Event::Event()
    : m_id(g_nextEventId++)
    , m_settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                 QCoreApplication::applicationName())
{ }

Event::~Event() = default;

bool Event::handle(EventObject *object, const SimpleEventData &notification)
{
    return isReady(object, notification);
}

bool Event::isUnique()
{
    const QString key = QStringLiteral("Event_%1").arg(m_id);
    const bool unique = m_settings.value(key, QStringLiteral("true")).toString() == QLatin1String("true");
    m_settings.setValue(key, QStringLiteral("false"));
    return unique;
}

bool CreateEvent::isReady(EventObject *object, const SimpleEventData &)
{
    return std::exchange(object->isCreated, false);
}

bool DestroyEvent::isReady(EventObject *object, const SimpleEventData &)
{
    return object->isFinished;
}
