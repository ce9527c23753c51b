#pragma once

#include "callstatus.h"

#include <linphone/core.h>

// The status a call shows for a state of the SIP library.
class CallState2StatusConverter
{
public:
    CallState2StatusConverter(LinphoneCallState state, bool outgoing);

    CallStatus::STATUS GetStatus() const { return m_status; }
    operator CallStatus::STATUS() const { return m_status; }

private:
    CallStatus::STATUS m_status = CallStatus::NOT_USED;
};
