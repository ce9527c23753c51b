/*
 * Places calls from this side and turns the SIP core's state changes for them into reports to the
 * call manager. One constructor adopts a call the core already has. The other registers first,
 * then invites the number's domain address with video off, and reports a refusal itself.
 * SetCallState ignores a repeated state, maps each new one to manager reports, and records it so
 * the next dispatch can see where the call came from.
 */
#include "outgoingcall.h"

#include "enginelog.h"
#include "icalloperator.h"
#include "sipaddressutils.h"

#include <QFile>

OutgoingCall::OutgoingCall(LinphoneCore *core, PhoneNumberString number, LinphoneCall *call,
                           ICallOperator *callOperator)
    : Call(core, number, callOperator)
{
    SetCall(call);
    callOperator->RegisterCall(this);
    callOperator->CallTrying(GetCallDescription());
}

OutgoingCall::OutgoingCall(LinphoneCore *core, PhoneNumberString number, ICallOperator *callOperator)
    : Call(core, number, callOperator)
{
    // Registered before the invite: the library reports OutgoingInit from inside
    // it, and the manager hands that handle to the one outgoing call without one.
    callOperator->RegisterCall(this);
    LinphoneAddress *address = phoneAddressByDomain(core, number);
    // No address means the number gave no SIP address, which is reported below as a wrong number;
    // a failed invite with an address is reported as unknown.
    const bool haveAddress = address != nullptr;
    LinphoneCall *call = nullptr;
    if (haveAddress) {
        LinphoneCallParams *params = linphone_core_create_call_params(core, nullptr);
        linphone_call_params_enable_video(params, false);
        call = linphone_core_invite_address_with_params(core, address, params);
        linphone_call_params_unref(params);
        // The parameters and the address are released right after the invite, whether or not it
        // made a call.
        linphone_address_unref(address);
    }
    // With a call handle the object is bound and stays registered; state reports follow through
    // SetCallState.
    if (call) {
        SetCall(call);
        return;
    }
    const QString text = QStringLiteral("Could not place call to ") + number;
    qCDebug(lcEngine).noquote() << text;
    // A call the library made and failed inside the invite has reported its
    // error and unregistered already; its failure is told once.
    if (GetPrevState() == LinphoneCallStateError || GetPrevState() == LinphoneCallStateEnd)
        return;
    callOperator->UnregisterCall(this);
    callOperator->CallError(GetCallDescription(),
                            haveAddress ? CallErrors::UNKNOWN : CallErrors::WRONG_NUMBER, text);
}

void OutgoingCall::SetCallState(LinphoneCallState state, const char *message)
{
    reportConferenceChange();
    // The conference report above still runs for a repeated state.
    if (state == GetPrevState())
        return;

    const CallDescription description = GetCallDescription();
    switch (state) {
    case LinphoneCallStateOutgoingInit:
        callOperator()->CallTrying(description);
        break;
    case LinphoneCallStateOutgoingRinging:
    case LinphoneCallStateOutgoingEarlyMedia:
        break;
    case LinphoneCallStateConnected:
        SetConnectedFlag();
        break;
    case LinphoneCallStateStreamsRunning:
        // From Resuming, both CallResumed and CallEstablished are reported; from UpdatedByRemote,
        // neither is.
        if (GetPrevState() == LinphoneCallStateResuming)
            callOperator()->CallResumed(description);
        // A re-INVITE from the remote side changes nothing the user sees.
        if (GetPrevState() != LinphoneCallStateUpdatedByRemote)
            callOperator()->CallEstablished(description);
        break;
    case LinphoneCallStatePaused:
        callOperator()->CallPaused(description);
        // A member of the local conference is never left on hold by itself.
        if (const LinphoneCallParams *params = linphone_call_get_current_params(GetCall());
            params && linphone_call_params_get_local_conference_mode(params))
            linphone_call_resume(GetCall());
        break;
    case LinphoneCallStateResuming:
        callOperator()->CallResuming(description);
        break;
    case LinphoneCallStateError:
        qCDebug(lcEngine) << "ENGINE Outgoing Call failure !";
        callOperator()->UnregisterCall(this);
        // A recording of a call that failed is deleted before the error is reported.
        if (GetWasRecordedState())
            QFile::remove(GetRecordedFilename());
        reportError(message);
        break;
    case LinphoneCallStateEnd: {
        qCDebug(lcEngine) << "ENGINE Outgoing Call is terminated.";
        // The terminate parameters are told whether the remote side declined the call.
        const PhoneTerminateParams params = terminateParams(GetTerminationReason() == LinphoneReasonDeclined);
        callOperator()->UnregisterCall(this);
        callOperator()->CallTerminated(description, GetDtmf(), params);
        break;
    }
    case LinphoneCallStatePausedByRemote:
        callOperator()->CallPausedByRemote(description);
        break;
    default:
        qCDebug(lcEngine) << "Unhandled call notification in OutgoingCall::SetCallState" << int(state);
        break;
    }
    // Recorded so the next dispatch sees the previous state and a repeat is ignored.
    SetPrevState(state);
}

void OutgoingCall::RegisterCall()
{
    callOperator()->RegisterCall(this);
}

void OutgoingCall::UnregisterCall()
{
    callOperator()->UnregisterCall(this);
}
