/*
 * Never opens or closes an episode and adds no events of its own, so avatar notifications yield no
 * records here.
 */
#include "avatarhandler.h"

#include "eventobject.h"

AvatarHandler::AvatarHandler() = default;

QSharedPointer<EventObject> AvatarHandler::createEventObject(const SimpleEventData &)
{
    return nullptr;
}

QSharedPointer<EventObject> AvatarHandler::destroyEventObject(const SimpleEventData &)
{
    return nullptr;
}
