#pragma once

#include "eventhandler.h"

// The questions screen: one episode from its opening to its closing.
class FaqEventHandler : public EventHandler
{
public:
    FaqEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
