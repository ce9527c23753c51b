/*
 * Records the application's run as one episode in the Application category, opened by the first
 * ApplicationLaunch and closed by ApplicationTerminate. Between them, connection-state
 * notifications become Connecting and Connected records. Each of these carries the episode's
 * lifeTime() at that moment, and so does the Terminate record. The launch event keeps its own flag
 * so that a repeated launch notification is not recorded twice. createEventObject refuses to open
 * a second episode while one is live.
 */
#include "applicationeventhandler.h"

#include "connectionstates.h"
#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"
#include "notificationvalues.h"

#include <QCoreApplication>

#include <utility>

using namespace NotificationValues;

namespace {

const QString kApplicationCategory = QStringLiteral("Application");

// Gives -1 both for any other notification and for a state change without a state, so callers test
// one value instead of the name and the field.
int connectionState(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::AccountConnectionStateChanged)
        return -1;
    return intValue(notification, QStringLiteral("state"), -1);
}

// Only the first launch of the process counts.
class ApplicationLaunchEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        // std::exchange hands back the flag's old value and clears it, and the name test runs
        // first. So only the first ApplicationLaunch clears the flag and returns true; every later
        // one returns false.
        return notification.name() == SimpleEventData::ApplicationLaunch
            && std::exchange(m_isFirstLaunch, false);
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Launch"), true); }

private:
    bool m_isFirstLaunch = true;
};

// The account's line starts connecting.
class ApplicationConnectingEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        return connectionState(notification) == ConnectionStates::Connecting;
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Connecting"), false, {}, object->lifeTime());
    }
};

// The account's line is up; behind a VPN it is up all the same.
class ApplicationConnectedEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        const int state = connectionState(notification);
        return state == ConnectionStates::Connected || state == ConnectionStates::VpnDetected;
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Connected"), false, {}, object->lifeTime());
    }
};

class ApplicationTerminateEvent : public NamedEvent
{
public:
    ApplicationTerminateEvent()
        : NamedEvent(SimpleEventData::ApplicationTerminate)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Terminate"), false, {}, object->lifeTime());
    }
};

} // namespace

ApplicationEventHandler::ApplicationEventHandler()
{
    addEvent(QSharedPointer<ApplicationLaunchEvent>::create());
    addEvent(QSharedPointer<ApplicationConnectingEvent>::create());
    addEvent(QSharedPointer<ApplicationConnectedEvent>::create());
    addEvent(QSharedPointer<ApplicationTerminateEvent>::create());
}

QSharedPointer<EventObject> ApplicationEventHandler::createEventObject(const SimpleEventData &notification)
{
    // A launch while an episode is live opens no second one.
    if (notification.name() != SimpleEventData::ApplicationLaunch || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(6, kApplicationCategory);
}

QSharedPointer<EventObject> ApplicationEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::ApplicationTerminate)
        return nullptr;
    return finishOldest();
}
