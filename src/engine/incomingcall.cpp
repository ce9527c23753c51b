/*
 * Turns the SIP core's state changes for a call the remote party placed into reports to the call
 * manager. The constructor binds the library's call handle, registers the object and reports it as
 * trying. After that, SetCallState maps each core state to one manager report and remembers the
 * state, so the next dispatch can tell a resume from a first establishment.
 */
#include "incomingcall.h"

#include "enginelog.h"
#include "icalloperator.h"

IncomingCall::IncomingCall(LinphoneCore *core, PhoneNumberString number, LinphoneCall *call,
                           ICallOperator *callOperator)
    : Call(core, number, callOperator)
{
    SetCall(call);
    callOperator->RegisterCall(this);
    callOperator->CallTrying(GetCallDescription());
}

void IncomingCall::SetCallState(LinphoneCallState state, const char *message)
{
    reportConferenceChange();

    const CallDescription description = GetCallDescription();
    switch (state) {
    case LinphoneCallStateConnected:
        qCDebug(lcEngine) << "ENGINE We are connected !";
        SetConnectedFlag();
        break;
    case LinphoneCallStateStreamsRunning:
        qCDebug(lcEngine) << "ENGINE Media incoming established !";
        // A Paused, Resuming, StreamsRunning sequence reports CallResumed; StreamsRunning after
        // any other state reports CallEstablished.
        if (GetPrevState() == LinphoneCallStateResuming)
            callOperator()->CallResumed(description);
        else
            callOperator()->CallEstablished(description);
        break;
    case LinphoneCallStatePaused:
        callOperator()->CallPaused(description);
        break;
    case LinphoneCallStateResuming:
        callOperator()->CallResuming(description);
        break;
    case LinphoneCallStatePausedByRemote:
        callOperator()->CallPausedByRemote(description);
        break;
    case LinphoneCallStateError:
        qCDebug(lcEngine) << "ENGINE Incoming Call failure !";
        // The call leaves the manager before its error is reported; the object stays valid until
        // this dispatch returns.
        callOperator()->UnregisterCall(this);
        reportError(message);
        break;
    case LinphoneCallStateEnd: {
        qCDebug(lcEngine) << "ENGINE incoming terminated !";
        const CallErrors::TYPE error = GetDisconnectCallError();
        // A disconnect error takes the place of a normal termination, so an end is reported either
        // as an error or as terminated, never both.
        if (error != CallErrors::NO_ERRORS) {
            const QString text = CallErrors::stringValue(error);
            qCDebug(lcEngine).noquote() << "ENGINE Incoming Call failed with user error =" << text;
            callOperator()->UnregisterCall(this);
            callOperator()->CallError(description, error, text);
            break;
        }
        const PhoneTerminateParams params = terminateParams(false);
        callOperator()->UnregisterCall(this);
        callOperator()->CallTerminated(description, QString(), params);
        break;
    }
    default:
        qCDebug(lcEngine) << "Unhandled call notification in IncomingCall::SetCallState" << int(state);
        break;
    }
    SetPrevState(state);
}

void IncomingCall::RegisterCall()
{
    callOperator()->RegisterCall(this);
}

void IncomingCall::UnregisterCall()
{
    callOperator()->UnregisterCall(this);
}
