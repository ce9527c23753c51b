#pragma once

#include "eventhandler.h"

// The contact card: one episode from its opening to its closing, remembering
// which list the card was opened from.
class ContactCardHandler : public EventHandler
{
public:
    ContactCardHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
    void changeState(const SimpleEventData &notification) override;

private:
    // The name of the last list click; -1 until one arrives.
    int m_lastOrigin = -1;
};
