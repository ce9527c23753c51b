#pragma once

#include "eventobject.h"

// One call, told apart from others only by its phone number.
class CallEventObject : public EventObject
{
public:
    using EventObject::EventObject;

    // A state or error change of this episode's number is taken over.
    void changeState(const SimpleEventData &notification) override;
    // The category followed by the direction; records use the plain name.
    virtual QString directedName() const;

    // True when the notification names this episode's number.
    bool matches(const SimpleEventData &notification) const;

    QString phoneNumber;
    int direction = -1;
    int state = -1;
    int error = -1;
    int duration = -1;
    int pausedDuration = -1;
    bool isStandby = false;
    int origin = -1;
};
