/*
 * Records sign-in attempts in the Authorization category, one episode from an Authorizing state
 * change to an Unauthorized one. The authorisation state is read from AuthorizationChanged
 * notifications. An Authorized state yields a Success record carrying the episode's lifeTime().
 * AuthorizationError notifications yield Fail records, and the fail event keeps the error message
 * between its isReady and data calls, so data reports the message of the last error it accepted.
 */
#include "authorizationeventhandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"
#include "notificationvalues.h"

#include <QCoreApplication>

using namespace NotificationValues;

namespace {

const QString kAuthorizationCategory = QStringLiteral("Authorization");

// The states of the account controller's authorisation.
enum AuthorizationState { Unauthorized = 0, Authorizing = 1, Authorized = 2 };

// Gives -1 for other notifications and when the state is missing, so a missing value is never read
// as Unauthorized, which is 0.
int authorizationState(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::AuthorizationChanged)
        return -1;
    return intValue(notification, QStringLiteral("state"), -1);
}

class AuthorizationInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Initiated"), true); }
};

class AuthorizationFailEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::AuthorizationError)
            return false;
        // Overwritten on each accepted error, so a later failure is reported with its own message
        // rather than an earlier one.
        m_message = textValue(notification, QStringLiteral("message"));
        return true;
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Fail"), false, m_message);
    }

private:
    QString m_message;
};

class AuthorizationSuccessEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        return authorizationState(notification) == Authorized;
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Success"), true, {}, object->lifeTime());
    }
};

class AuthorizationLogoutEvent : public DestroyEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("Logout"), false); }
};

} // namespace

AuthorizationEventHandler::AuthorizationEventHandler()
{
    addEvent(QSharedPointer<AuthorizationInitiatedEvent>::create());
    addEvent(QSharedPointer<AuthorizationFailEvent>::create());
    addEvent(QSharedPointer<AuthorizationSuccessEvent>::create());
    addEvent(QSharedPointer<AuthorizationLogoutEvent>::create());
}

QSharedPointer<EventObject> AuthorizationEventHandler::createEventObject(const SimpleEventData &notification)
{
    // An authorising state repeated before the sign-out (a renewed token, a
    // repeated subscription answer) continues the attempt under way: a new
    // episode each time would pile up, since each sign-out ends only one.
    if (authorizationState(notification) != Authorizing || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(1, kAuthorizationCategory);
}

QSharedPointer<EventObject> AuthorizationEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    // Any state other than Unauthorized, including -1, leaves the episode running; an Unauthorized
    // state hands back the oldest live episode.
    if (authorizationState(notification) != Unauthorized)
        return nullptr;
    return oldestEventObject();
}
