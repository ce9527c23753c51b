#pragma once

#include "eventhandler.h"

// Avatar notifications are the control handler's: this one stays idle.
class AvatarHandler : public EventHandler
{
public:
    AvatarHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
