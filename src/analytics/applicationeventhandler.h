#pragma once

#include "eventhandler.h"

// The application's run and its connection: one episode from launch to
// termination.
class ApplicationEventHandler : public EventHandler
{
public:
    ApplicationEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
