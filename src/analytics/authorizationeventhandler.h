#pragma once

#include "eventhandler.h"

// Sign-in: one episode from authorising to the next sign-out.
class AuthorizationEventHandler : public EventHandler
{
public:
    AuthorizationEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
