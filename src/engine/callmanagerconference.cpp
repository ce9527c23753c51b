// The local conference and call transfer operations of CallManager.

#include "call.h"
#include "callmanager.h"
#include "enginelog.h"
#include "sipaddressutils.h"

namespace {

// Keeps one codec off for the life of the guard: a call added to the conference
// renegotiates its media, and the mixer must not be handed that codec. The codec
// gets its earlier state back however the scope ends, exceptions included, so a
// codec the user switched off stays off.
class CodecSwitchedOff
{
public:
    CodecSwitchedOff(LinphoneCore *core, const char *mimeType)
        : m_payload(core ? linphone_core_get_payload_type(core, mimeType, LINPHONE_FIND_PAYLOAD_IGNORE_RATE,
                                                          LINPHONE_FIND_PAYLOAD_IGNORE_CHANNELS)
                         : nullptr)
    {
        if (!m_payload)
            return;
        m_wasEnabled = linphone_payload_type_enabled(m_payload);
        linphone_payload_type_enable(m_payload, false);
    }

    ~CodecSwitchedOff()
    {
        if (!m_payload)
            return;
        linphone_payload_type_enable(m_payload, m_wasEnabled);
        linphone_payload_type_unref(m_payload);
    }

    CodecSwitchedOff(const CodecSwitchedOff &) = delete;
    CodecSwitchedOff &operator=(const CodecSwitchedOff &) = delete;

private:
    LinphonePayloadType *m_payload;
    bool m_wasEnabled = false;
};

const char *const kCodecKeptOutOfConference = "G729";

// The library creates a conference on the first addition by itself, but with
// its default parameters, which would offer video and leave the local party out.
void ensureAudioConference(LinphoneCore *core)
{
    if (linphone_core_get_conference(core))
        return;
    LinphoneConferenceParams *params = linphone_core_create_conference_params(core);
    linphone_conference_params_enable_video(params, false);
    linphone_conference_params_enable_local_participant(params, true);
    LinphoneConference *conference = linphone_core_create_conference_with_params(core, params);
    linphone_conference_params_unref(params);
    if (!conference)
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the SIP core created no conference";
}

bool transferSucceeded(LinphoneCallState state)
{
    return state == LinphoneCallStateConnected || state == LinphoneCallStateStreamsRunning;
}

bool transferFailed(LinphoneCallState state)
{
    return state == LinphoneCallStateError || state == LinphoneCallStateEnd
        || state == LinphoneCallStateReleased;
}

} // namespace

LinphoneStatus CallManager::linphone_core_add_to_conference(LinphoneCore *core, LinphoneCall *call,
                                                            const PhoneNumberString &)
{
    ensureAudioConference(core);
    // liblinphone 5.1 hands on the conference's own answer here, true (1) for
    // an added call, where the rest of its API reports success as 0.
    const LinphoneStatus status = ::linphone_core_add_to_conference(core, call) > 0 ? 0 : -1;
    if (status == 0 && linphone_core_get_conference_size(core) > 1 && !linphone_core_is_in_conference(core)) {
        linphone_core_enter_conference(core);
        updateCallCounts();
    }
    return status;
}

bool CallManager::AddCallToConference(const QString &callId)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall() || !m_core || linphone_core_get_conference_size(m_core) <= 0
        || linphone_call_get_conference(call->GetCall())) {
        qCDebug(lcEngine).noquote() << QStringLiteral("No calls to add to conference with call id = ")
                + callId;
        return false;
    }
    const CodecSwitchedOff codecOff(m_core, kCodecKeptOutOfConference);
    return linphone_core_add_to_conference(m_core, call->GetCall(), call->GetPhoneNumber()) == 0;
}

bool CallManager::JoinCallsToConference(const QString &firstCallId, const QString &secondCallId)
{
    const QSharedPointer<Call> first = FindCall(firstCallId);
    const QSharedPointer<Call> second = FindCall(secondCallId);
    if (!first || !first->GetCall() || !second || !second->GetCall() || !m_core) {
        const QString missing = (first && first->GetCall()) ? secondCallId : firstCallId;
        qCDebug(lcEngine).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Call with id = %1 not, cannot join two calls in conference").arg(missing);
        return false;
    }
    if (linphone_call_get_conference(first->GetCall()) || linphone_call_get_conference(second->GetCall())) {
        qCDebug(lcEngine) << "One of calls is already in conference, cannot create conference";
        return false;
    }
    const CodecSwitchedOff codecOff(m_core, kCodecKeptOutOfConference);
    const bool firstAdded =
        linphone_core_add_to_conference(m_core, first->GetCall(), first->GetPhoneNumber()) == 0;
    const bool secondAdded =
        linphone_core_add_to_conference(m_core, second->GetCall(), second->GetPhoneNumber()) == 0;
    return firstAdded && secondAdded;
}

bool CallManager::RemoveFromConference(const QString &callId)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall() || !m_core)
        return false;
    return linphone_core_remove_from_conference(m_core, call->GetCall()) == 0;
}

void CallManager::TerminateConference()
{
    if (m_core)
        linphone_core_terminate_conference(m_core);
}

bool CallManager::IsMainStreamInConference() const
{
    return m_core && linphone_core_is_in_conference(m_core);
}

void CallManager::EnterInConference()
{
    if (!m_core)
        return;
    linphone_core_enter_conference(m_core);
    updateCallCounts();
}

void CallManager::LeaveConference()
{
    if (!m_core)
        return;
    linphone_core_leave_conference(m_core);
    updateCallCounts();
}

void CallManager::TransferCalls(const QString &transferredCallId, const QString &targetCallId)
{
    const QSharedPointer<Call> transferred = FindCall(transferredCallId);
    const QSharedPointer<Call> target = FindCall(targetCallId);
    if (!transferred || !transferred->GetCall() || !target || !target->GetCall()) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "calls not found!!!";
        return;
    }
    // Stored first: the library reports the transfer's start from inside the request.
    AddTransferredLink(transferredCallId, targetCallId);
    linphone_call_transfer_to_another(transferred->GetCall(), target->GetCall());
}

void CallManager::TransferCallToNumber(const QString &callId, PhoneNumberString number)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall())
        return;
    LinphoneAddress *address = phoneAddressByDomain(m_core, number);
    if (!address) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "no address in the account's domain for the number";
        return;
    }
    AddTransferredLink(callId, number);
    linphone_call_transfer_to(call->GetCall(), address);
    linphone_address_unref(address);
}

void CallManager::AddTransferredLink(const QString &callId, const QString &targetCallId)
{
    m_transferredLinks.insert(callId, QVariant(targetCallId));
}

void CallManager::AddTransferredLink(const QString &callId, const PhoneNumberString &number)
{
    // Held as a number, never as text: a number such as "2" must not be taken
    // for the id of a call when the transfer completes.
    m_transferredLinks.insert(callId, QVariant::fromValue(number));
}

void CallManager::ProcessTransferState(LinphoneCall *call, LinphoneCallState state)
{
    const QString callId = callIdOf(call);
    const auto link = m_transferredLinks.constFind(callId);
    if (callId.isEmpty() || link == m_transferredLinks.constEnd()) {
        qCWarning(lcEngine).noquote()
            << Q_FUNC_INFO << "call id not found in transferred calls container" << callId;
        return;
    }

    // The transfer target's progress (trying, ringing) only says the transfer
    // is under way: the calls stay until it has either succeeded or failed.
    if (transferFailed(state)) {
        qCWarning(lcEngine).noquote()
            << Q_FUNC_INFO << "transfer of call" << callId << "failed, the call is kept";
        m_transferredLinks.erase(link);
        return;
    }
    if (!transferSucceeded(state))
        return;

    // A blind transfer's link is a number and names no call.
    const QVariant linked = link.value();
    m_transferredLinks.erase(link);
    if (linked.metaType() == QMetaType::fromType<QString>())
        terminateCallOf(linked.toString());
    terminateCallOf(callId);
}

void CallManager::terminateCallOf(const QString &callId)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (call && call->GetCall())
        linphone_call_terminate(call->GetCall());
}
