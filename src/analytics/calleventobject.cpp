/*
 * Keeps one call's state and error current and labels the call with its direction.
 */
#include "calleventobject.h"

#include "notificationvalues.h"

#include <QCoreApplication>

using namespace NotificationValues;

void CallEventObject::changeState(const SimpleEventData &notification)
{
    if (!matches(notification))
        return;
    // A state or error missing from the notification is read as 0, not left at its old value.
    if (notification.name() == SimpleEventData::CallStateChanged)
        state = intValue(notification, QStringLiteral("state"), 0);
    else if (notification.name() == SimpleEventData::CallErrorChanged)
        error = intValue(notification, QStringLiteral("error"), 0);
}

QString CallEventObject::directedName() const
{
    // Direction 0 is outgoing and 1 incoming; any other value, such as the initial -1, gives the
    // bare name.
    if (direction == 0)
        return name + QObject::tr(" outgoing");
    if (direction == 1)
        return name + QObject::tr(" incoming");
    return name;
}

bool CallEventObject::matches(const SimpleEventData &notification) const
{
    return textValue(notification, QStringLiteral("phoneNumber")) == phoneNumber;
}
