#pragma once

#include "eventobject.h"

// One opened contact card, with the list click that led to it.
class ContactCardEventObject : public EventObject
{
public:
    using EventObject::EventObject;

    // The name of the last list click before the card opened; -1 for none.
    int origin = -1;
};
