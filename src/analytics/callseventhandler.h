#pragma once

#include "eventhandler.h"

// Calls, each an episode of its own from its start to its removal, told apart
// by the phone number.
class CallsEventHandler : public EventHandler
{
public:
    CallsEventHandler();

    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override;
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override;
    void changeState(const SimpleEventData &notification) override;

private:
    // The name of the last dialling or list notification; -1 until one arrives.
    int m_lastOrigin = -1;
};
