#pragma once

#include "eventhandler.h"

// The in-call switches, dialling and the avatar menu, for the whole run of the
// program (one episode from the launch).
class ControlEventHandler : public EventHandler
{
public:
    ControlEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
