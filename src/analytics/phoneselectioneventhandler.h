#pragma once

#include "eventhandler.h"

// Choosing a phone number: one episode at a time, ended by a skip, a choice or
// a failure.
class PhoneSelectionEventHandler : public EventHandler
{
public:
    PhoneSelectionEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
