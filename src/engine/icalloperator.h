/*
 * Declares how call objects tell the call manager about their lifetime and each change of call
 * state. The call classes register themselves on creation, report through the state methods, and
 * unregister before they report an end or an error.
 */
#pragma once

#include "callerrors.h"

#include <QString>

class Call;
class CallDescription;
class PhoneTerminateParams;
struct CallStatistics;

// How call objects report to the call manager.
class ICallOperator
{
public:
    virtual void RegisterCall(Call *call) = 0;
    // The object must stay alive until the current state dispatch has returned.
    virtual void UnregisterCall(Call *call) = 0;
    virtual void CallTrying(const CallDescription &call) = 0;
    virtual void CallEstablished(const CallDescription &call) = 0;
    virtual void CallPaused(const CallDescription &call) = 0;
    virtual void CallPausedByRemote(const CallDescription &call) = 0;
    virtual void CallResuming(const CallDescription &call) = 0;
    virtual void CallResumed(const CallDescription &call) = 0;
    // The incoming call passes an empty dtmf text.
    virtual void CallTerminated(const CallDescription &call, QString dtmf,
                                const PhoneTerminateParams &params) = 0;
    virtual void CallError(const CallDescription &call, CallErrors::TYPE error, const QString &text) = 0;
    virtual void CallInConference(const CallDescription &call, bool inConference) = 0;
    virtual void CallStatisticsUpdated(const CallDescription &call, const CallStatistics &statistics) = 0;

protected:
    // Protected and non-virtual, so an implementation cannot be destroyed through this interface.
    ~ICallOperator() = default;
};
