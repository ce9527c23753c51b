#pragma once

#include "simpleeventdata.h"

#include <QString>

// Named values of a usage notification, with the default a missing key takes.
namespace NotificationValues {

inline int intValue(const SimpleEventData &notification, const QString &key, int missing)
{
    const auto it = notification.values().constFind(key);
    return it == notification.values().constEnd() ? missing : it->toInt();
}

inline QString textValue(const SimpleEventData &notification, const QString &key)
{
    return notification.values().value(key).toString();
}

inline bool boolValue(const SimpleEventData &notification, const QString &key)
{
    return notification.values().value(key).toBool();
}

} // namespace NotificationValues
