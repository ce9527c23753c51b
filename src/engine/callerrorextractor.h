#pragma once

#include "callerrors.h"

// Reads the failure text of the SIP library (a reason phrase, or the operator's
// own message code) as a call error.
class CallErrorExtractor
{
public:
    explicit CallErrorExtractor(const char *message);

    CallErrors::TYPE Error() const { return m_error; }

private:
    CallErrors::TYPE m_error = CallErrors::UNKNOWN;
};
