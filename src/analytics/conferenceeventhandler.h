#pragma once

#include "eventhandler.h"

// The local conference: one episode from the first joined line to the last
// line leaving or the conference's end.
class ConferenceEventHandler : public EventHandler
{
public:
    ConferenceEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
