#pragma once

#include "eventhandler.h"

// The about screen: one episode from its opening to its closing.
class AboutHandler : public EventHandler
{
public:
    AboutHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
