#pragma once

#include "eventhandler.h"

// Self-registration: one episode from its start to the activated account, the
// closed screen or the next start.
class RegistrationEventHandler : public EventHandler
{
public:
    RegistrationEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
    void changeState(const SimpleEventData &notification) override;
};
