#pragma once

#include "phonenumberstring.h"

#include <QMap>

// Remembers the last presence reported per number, so that a repeated report
// of an unchanged presence can be left out.
class StatusFilter
{
public:
    // True, and the status remembered, when it differs from the last one
    // reported for the number or the number is new.
    bool checkNeedUpdate(const PhoneNumberString &phone, int status);

private:
    QMap<PhoneNumberString, int> m_lastStatuses;
};
