#pragma once

#include "call.h"

// A call placed by this side.
class OutgoingCall : public Call
{
public:
    // For a call the SIP core already has: registers and reports it as new.
    OutgoingCall(LinphoneCore *core, PhoneNumberString number, LinphoneCall *call,
                 ICallOperator *callOperator);
    // Places the call itself. A call the library refuses is reported as an
    // error (once, whether the library failed it before or after making it)
    // and unregistered before the constructor returns; the manager keeps the
    // object alive until the placing has returned.
    OutgoingCall(LinphoneCore *core, PhoneNumberString number, ICallOperator *callOperator);

    bool GetOutgoingFlag() const override { return true; }
    void SetCallState(LinphoneCallState state, const char *message) override;

    QString GetDtmf() const { return {}; }
    void RegisterCall();
    void UnregisterCall();
};
