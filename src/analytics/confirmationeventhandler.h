#pragma once

#include "eventhandler.h"

// The confirmation code of a registration: one episode at a time.
class ConfirmationEventHandler : public EventHandler
{
public:
    ConfirmationEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
