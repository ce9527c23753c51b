#pragma once

#include "call.h"

// A call that the remote party placed to this side.
class IncomingCall : public Call
{
public:
    // Registers and reports the call as new.
    IncomingCall(LinphoneCore *core, PhoneNumberString number, LinphoneCall *call,
                 ICallOperator *callOperator);

    bool GetOutgoingFlag() const override { return false; }
    void SetCallState(LinphoneCallState state, const char *message) override;

    void RegisterCall();
    void UnregisterCall();
};
