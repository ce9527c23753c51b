#pragma once

#include "eventhandler.h"

// Card payment: one episode at a time, from its start to the closed page.
class PaymentEventHandler : public EventHandler
{
public:
    PaymentEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
};
