#pragma once

#include "eventobject.h"

// One local conference: counts the lines that joined it.
class ConferenceEventObject : public EventObject
{
public:
    using EventObject::EventObject;

    void changeState(const SimpleEventData &notification) override;

    int calls() const { return m_calls; }
    void incrementCall();
    // Never below 0: a line that leaves before any joined is logged.
    void decrementCall();

private:
    int m_calls = 0;
};
