/*
 * Tracks the SIP core's calls for the engine. Call-state and statistics reports from the library
 * come in through ProcessCallState and ProcessCallStatistics, and are routed by handle to a Call
 * object. Each object reports back through the Call* methods, which re-emit those reports as
 * signals. Incoming and outgoing objects are kept in two hashes keyed by call id. An object that
 * unregisters waits in m_callsToDestroy until no outgoing call is being placed. Calls declined as
 * busy get an id but no object, and the decline itself follows shortly after from a timer. Every
 * signal that can change the counts first recomputes the call and active counts.
 */
#include "callmanager.h"

#include "call.h"
#include "callstate2statusconverter.h"
#include "enginelog.h"
#include "incomingcall.h"
#include "outgoingcall.h"

#include <QRegularExpression>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// Fresh call parameters for answering or updating a call, owned by the caller.
LinphoneCallParams *paramsFor(LinphoneCore *core, LinphoneCall *call)
{
    // Copying the current params keeps what the call negotiated. Only a call without current
    // params gets fresh ones from the core. In both cases the caller must unref the result.
    if (const LinphoneCallParams *current = linphone_call_get_current_params(call))
        return linphone_call_params_copy(current);
    return linphone_core_create_call_params(core, call);
}

QString stateName(LinphoneCallState state)
{
    // Removes every "Linphone" from the library's state name to keep log lines short.
    return QString::fromUtf8(linphone_call_state_to_string(state)).remove(QLatin1String("Linphone"));
}

} // namespace

CallManager::CallManager(QObject *parent)
    : QObject(parent)
{
    // Made before any other receiver connects, so that the counts an event
    // changes are announced before the event itself.
    connect(this, &CallManager::callNew, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    connect(this, &CallManager::callTerminated, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    connect(this, &CallManager::callError, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    connect(this, &CallManager::callPaused, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    connect(this, &CallManager::callResumed, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    connect(this, &CallManager::callEstablished, this, &CallManager::updateCallCounts, Qt::DirectConnection);
    // callPausedByRemote, callResuming and callStatisticsUpdated are not connected, so those
    // signals never recompute the counts.
    connect(this, &CallManager::callInConference, this, &CallManager::updateCallCounts, Qt::DirectConnection);
}

CallManager::~CallManager()
{
    // Releases the handle references of declines whose timer has not fired. Each timer is bound to
    // this object as its context, so it does not run after destruction.
    releasePendingDeclines();
}

void CallManager::releasePendingDeclines()
{
    // std::exchange empties the list before the loop runs, so a later call releases nothing and no
    // handle is unreferenced twice.
    for (LinphoneCall *call : std::exchange(m_pendingDeclines, {}))
        linphone_call_unref(call);
}

void CallManager::Initialize(LinphoneCore *core)
{
    // Until this is called m_core is null. In that state GetCallStatuses returns an empty list and
    // a busy-decline timer logs an error instead of declining.
    m_core = core;
}

void CallManager::Deinitialize()
{
    // A decline still due cannot reach a core that goes: its reference goes now.
    releasePendingDeclines();
    // The objects are dropped first. The core's remaining calls are then terminated, so any
    // reports about them find no object and are only logged.
    m_outgoingCalls.clear();
    m_incomingCalls.clear();
    m_callsToDestroy.clear();
    m_declinedCallIds.clear();
    m_transferredLinks.clear();
    if (m_core)
        linphone_core_terminate_all_calls(m_core);
    m_core = nullptr;
}

void CallManager::ProcessCallState(LinphoneCall *call, LinphoneCallState state, const char *message)
{
    // The number is read before the lookup because both the log line and a call without an object
    // need it.
    const PhoneNumberString number = ExtractPhoneNumber(call);
    qCDebug(lcEngine).noquote() << "CallManager::ProcessCallState" << '\t' << number << '\t' << callIdOf(call)
                                << '\t' << stateName(state) << '\t'
                                << (message ? QString::fromUtf8(message) : QString());

    // The lookup by handle walks both hashes. An outgoing object still inside its own invite has
    // no handle yet, so it is not found here.
    QSharedPointer<Call> callObject = FindCall(call);
    // The OutgoingInit report for a call an object is placing arrives while that object has no
    // handle. The first outgoing object without a handle is given this one, and the report then
    // goes to it.
    if (!callObject && state == LinphoneCallStateOutgoingInit) {
        // Reported from inside the invite of an object that places the call itself.
        callObject = outgoingCallBeingPlaced();
        if (callObject)
            callObject->SetCall(call);
    }

    if (callObject) {
        callObject->SetCallState(state, message);
        // With conference support on and more than one participant in the conference, the core
        // joins the conference when streams start on a call, if it is not already in it. The
        // counts are recomputed at once, since joining is not itself one of the connected signals.
        if (state == LinphoneCallStateStreamsRunning && m_conferenceSupport && m_core
            && linphone_core_get_conference_size(m_core) > 1 && !linphone_core_is_in_conference(m_core)) {
            linphone_core_enter_conference(m_core);
            updateCallCounts();
        }
    } else {
        handleCallWithoutObject(call, state, number);
    }
    // An object placing a call is still inside its constructor when the
    // library fails the call from within the invite: it goes after the invite.
    if (m_placingCalls == 0)
        m_callsToDestroy.clear();
}

void CallManager::ProcessCallStatistics(LinphoneCall *call, const LinphoneCallStats *stats)
{
    // Statistics for a handle that has no object are dropped.
    if (const QSharedPointer<Call> callObject = FindCall(call))
        callObject->SetCallStatistics(stats);
}

void CallManager::handleCallWithoutObject(LinphoneCall *call, LinphoneCallState state,
                                          const PhoneNumberString &number)
{
    // Only IncomingReceived and OutgoingInit create objects. Other states of a call without an
    // object are only logged, and Released also forgets the id of a declined call.
    switch (state) {
    case LinphoneCallStateIncomingReceived:
        qCDebug(lcEngine) << "ENGINE Incoming Call Received !";
        handleIncomingCall(call, number);
        break;
    case LinphoneCallStateOutgoingInit:
        // Registers itself: the manager owns it from then on.
        new OutgoingCall(m_core, number, call, this);
        break;
    case LinphoneCallStateOutgoingRinging:
        qCDebug(lcEngine) << "ENGINE Call: It is now ringing remotely !";
        break;
    case LinphoneCallStateOutgoingEarlyMedia:
        qCDebug(lcEngine) << "ENGINE Receiving some early media";
        break;
    case LinphoneCallStateConnected:
        qCDebug(lcEngine) << "ENGINE We are connected !";
        break;
    case LinphoneCallStateStreamsRunning:
        qCDebug(lcEngine) << "ENGINE Media streams established !";
        break;
    case LinphoneCallStateError:
        qCDebug(lcEngine) << "ENGINE Outgoing Call failure !";
        break;
    case LinphoneCallStateEnd:
        qCDebug(lcEngine) << "ENGINE Outgoing Call is terminated.";
        break;
    case LinphoneCallStateReleased:
        // A declined call keeps its id until the library releases it, so status lists and logs
        // name it the same way throughout.
        m_declinedCallIds.remove(call);
        qCDebug(lcEngine) << "Unhandled call notification in OutgoingCall::SetCallState" << int(state);
        break;
    default:
        qCDebug(lcEngine) << "Unhandled call notification in OutgoingCall::SetCallState" << int(state);
        break;
    }
}

void CallManager::handleIncomingCall(LinphoneCall *call, const PhoneNumberString &number)
{
    const bool anyCall = !m_incomingCalls.isEmpty() || !m_outgoingCalls.isEmpty();
    // With conference support on, every new incoming call is declined. Otherwise a call is
    // declined only when multi-calls are off and any call exists. For example, with both flags
    // false and one outgoing call in progress, the new call gets a BUSY decline.
    if (m_conferenceSupport || (!m_incomingMultiCalls && anyCall)) {
        declineBusy(call, number);
        return;
    }
    // Registers itself: the manager owns it from then on.
    new IncomingCall(m_core, number, call, this);
}

void CallManager::declineBusy(LinphoneCall *call, const PhoneNumberString &number)
{
    // The declined call still gets an id of its own, so the callError report and later status
    // lists can name it.
    const QString callId = Call::NewCallId();
    m_declinedCallIds.insert(call, callId);
    // Declining from inside the library's own report is not safe: do it just
    // after. The reference is released on every path: the decline, a core
    // that went meanwhile, and a manager destroyed before the timer fired.
    linphone_call_ref(call);
    m_pendingDeclines.append(call);
    // The lambda returns at once if the handle is no longer pending, which happens when
    // Deinitialize released it first.
    QTimer::singleShot(10, this, [this, call] {
        if (!m_pendingDeclines.removeOne(call))
            return;
        if (m_core)
            linphone_call_decline(call, LinphoneReasonBusy);
        else
            qCCritical(lcEngine) << "CallManager::ProcessCallState, LC is in unexpected state";
        linphone_call_unref(call);
    });
    // The error is reported right away, before the timer declines the call. The description marks
    // the call incoming and without video.
    CallError(CallDescription(callId, number, false, false, QString(), QString()), CallErrors::BUSY,
              QStringLiteral("mutlicall disabled and the call was declined"));
}

void CallManager::AcceptInCall(const QString &callId, bool audioOnly)
{
    // Only incoming calls can be accepted. The id of an outgoing call is logged and ignored.
    const QSharedPointer<Call> call = FindIncomingCall(callId);
    if (!call || !call->GetCall()) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "no call found for id =" << callId;
        return;
    }
    LinphoneCallParams *params = paramsFor(m_core, call->GetCall());
    // Video is turned off only on this copy of the params. When audioOnly is false, the call is
    // accepted with its current or default params.
    if (audioOnly)
        linphone_call_params_enable_video(params, false);
    linphone_call_accept_with_params(call->GetCall(), params);
    linphone_call_params_unref(params);
}

void CallManager::TerminateCall(const QString &callId, CallErrors::TYPE error)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << " callId =" << callId;
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall()) {
        qCDebug(lcEngine).noquote() << "No calls to terminate with call id =" << callId;
        return;
    }
    // The error is stored before terminating, so it is already in place when the termination's
    // state reports reach the object.
    call->SetDisconnectCallError(error);
    linphone_call_terminate(call->GetCall());
}

void CallManager::TerminateAllCalls()
{
    // Terminating reports End synchronously, which changes the hashes: work on copies.
    const QList<QSharedPointer<Call>> calls = m_outgoingCalls.values() + m_incomingCalls.values();
    for (const QSharedPointer<Call> &call : calls) {
        // Objects that have no handle yet are skipped.
        if (call->GetCall())
            linphone_call_terminate(call->GetCall());
    }
}

void CallManager::UpdateCall(const QString &callId)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << " callId =" << callId;
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall()) {
        qCDebug(lcEngine).noquote() << "No calls to update with call id =" << callId;
        return;
    }
    // Asks for an update that carries a copy of the call's own params.
    LinphoneCallParams *params = paramsFor(m_core, call->GetCall());
    linphone_call_update(call->GetCall(), params);
    linphone_call_params_unref(params);
}

void CallManager::HoldCall(const QString &callId)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall()) {
        qCDebug(lcEngine).noquote() << "No calls to hold with call id =" << callId;
        return;
    }
    // The library's return value is not checked. The result only shows up in later state reports,
    // and ResumeCall below works the same way.
    linphone_call_pause(call->GetCall());
}

void CallManager::ResumeCall(const QString &callId)
{
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall()) {
        qCDebug(lcEngine).noquote() << "No calls to resume with call id =" << callId;
        return;
    }
    linphone_call_resume(call->GetCall());
}

CallStatusContainer CallManager::GetCallStatuses() const
{
    CallStatusContainer statuses;
    // Without a core the list is empty, which updateCallCounts reads as zero calls.
    if (!m_core)
        return statuses;
    // Walks the core's calls rather than the manager's objects, so a busy-declined call still held
    // by the core is listed too.
    for (const bctbx_list_t *item = linphone_core_get_calls(m_core); item; item = bctbx_list_next(item)) {
        const auto *call = static_cast<const LinphoneCall *>(bctbx_list_get_data(item));
        const QSharedPointer<Call> object = FindCall(call);
        // A call counts as outgoing unless it has an incoming object or was declined as busy. For
        // example, a handle with no object and no declined id is listed as outgoing. Video, push
        // id and diversion are left empty.
        const bool outgoing = !(object && !object->GetOutgoingFlag()) && !m_declinedCallIds.contains(call);
        CallStatusPair pair;
        pair.callDescription =
            CallDescription(callIdOf(call), ExtractPhoneNumber(call), outgoing, false, QString(), QString());
        pair.callStatus = CallState2StatusConverter(linphone_call_get_state(call), outgoing);
        statuses.append(pair);
    }
    return statuses;
}

int CallManager::GetCallDuration(const QString &callId) const
{
    const QSharedPointer<Call> call = FindCall(callId);
    // An unknown id gives a duration of 0.
    return call ? call->GetLastCallDuration() : 0;
}

QString CallManager::InviteOutCall(PhoneNumberString number)
{
    QString callId;
    // While this counter is above zero, objects that unregister stay in m_callsToDestroy, because
    // the object being built may still be running its constructor.
    ++m_placingCalls;
    try {
        // Registers itself: the manager owns it from then on, and keeps it
        // alive (registered or about to be destroyed) until the placing ends.
        const OutgoingCall *call = new OutgoingCall(m_core, number, this);
        // Only a call still registered was placed: one the library failed
        // within the invite has reported its error.
        if (FindOutgoingCall(call->GetCallId()))
            callId = call->GetCallId();
    } catch (const std::exception &error) {
        // Exceptions from building the call are only logged, and the method then returns an empty
        // id.
        qCWarning(lcEngine).noquote() << error.what();
    } catch (...) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Unknown error";
    }
    // The counter drops on every path, thrown or not, before deferred objects may be freed.
    --m_placingCalls;
    // Only the outermost placing frees the deferred objects.
    if (m_placingCalls == 0)
        RemoveUnusedCalls();
    // The id is empty when the library failed the call within the invite or when an exception was
    // thrown.
    return callId;
}

QSharedPointer<Call> CallManager::FindCall(const QString &callId) const
{
    // The incoming hash is searched first. Because each id is handed out once per process, at most
    // one hash holds a given id.
    if (const QSharedPointer<Call> call = FindIncomingCall(callId))
        return call;
    return FindOutgoingCall(callId);
}

QSharedPointer<Call> CallManager::FindIncomingCall(const QString &callId) const
{
    return m_incomingCalls.value(callId);
}

QSharedPointer<Call> CallManager::FindOutgoingCall(const QString &callId) const
{
    return m_outgoingCalls.value(callId);
}

QSharedPointer<Call> CallManager::FindCall(const LinphoneCall *call) const
{
    if (!call)
        return {};
    // The search is linear in the number of calls, and the first object whose handle matches is
    // returned.
    for (const auto *calls : {&m_incomingCalls, &m_outgoingCalls}) {
        for (const QSharedPointer<Call> &object : *calls) {
            if (object->GetCall() == call)
                return object;
        }
    }
    return {};
}

QSharedPointer<Call> CallManager::outgoingCallBeingPlaced() const
{
    // Returns the first outgoing object without a handle, in hash order.
    for (const QSharedPointer<Call> &object : m_outgoingCalls) {
        if (!object->GetCall())
            return object;
    }
    return {};
}

QString CallManager::callIdOf(const LinphoneCall *call) const
{
    if (const QSharedPointer<Call> object = FindCall(call))
        return object->GetCallId();
    // Falls back to the id of a busy-declined call, and to an empty string for a handle the
    // manager does not know.
    return m_declinedCallIds.value(call);
}

PhoneNumberString CallManager::ExtractPhoneNumber(const LinphoneCall *call)
{
    // A null call gives an empty number.
    return ExtractPhoneNumber(call ? linphone_call_get_remote_address(call) : nullptr);
}

PhoneNumberString CallManager::ExtractPhoneNumber(const LinphoneAddress *address)
{
    if (!address)
        return {};
    const QString user = QString::fromUtf8(linphone_address_get_username(address));
    // Operators put the caller's number, written for people, in the display name.
    QString display = QString::fromUtf8(linphone_address_get_display_name(address));
    // Strips plus signs, spaces, parentheses and hyphens. For example, "+1 (555) 010-2030" becomes
    // "15550102030", which parses as a number and is used. A name like "Reception" fails to parse,
    // so the username is used instead.
    static const QRegularExpression separators(QStringLiteral("[\\+\\ \\(\\)\\-]"));
    display.remove(separators);
    bool isNumber = false;
    const qulonglong value = display.toULongLong(&isNumber, 10);
    // A display name that is empty, not numeric, or all zeros falls back to the username.
    return PhoneNumberString(isNumber && value != 0 ? display : user);
}

void CallManager::ResumeLastCallIfNeed()
{
    const QList<QSharedPointer<Call>> calls = m_incomingCalls.values() + m_outgoingCalls.values();
    if (calls.isEmpty())
        return;
    // Resumes only when every tracked call has a handle and is paused. A single call in any other
    // state leaves all of them as they are.
    for (const QSharedPointer<Call> &call : calls) {
        if (!call->GetCall() || linphone_call_get_state(call->GetCall()) != LinphoneCallStatePaused)
            return;
    }
    // The last call in the combined list is the last outgoing one if any exists, otherwise the
    // last incoming one, both in hash order.
    linphone_call_resume(calls.last()->GetCall());
}

bool CallManager::IsCallInConference(const QString &callId) const
{
    // Asked of the call as it is now: the object's own flag follows only the
    // state reports, and the counts are updated before those arrive.
    const QSharedPointer<Call> call = FindCall(callId);
    if (!call || !call->GetCall())
        return false;
    const LinphoneCallParams *params = linphone_call_get_current_params(call->GetCall());
    // Reads the local conference mode from the call's current params. A call with no current
    // params counts as not in a conference.
    return params && linphone_call_params_get_local_conference_mode(params);
}

void CallManager::RegisterCall(Call *call)
{
    // The direction flag picks the hash. The object must have been made with new, because the
    // shared pointer owns it from here on.
    auto &calls = call->GetOutgoingFlag() ? m_outgoingCalls : m_incomingCalls;
    calls.insert(call->GetCallId(), QSharedPointer<Call>(call));
}

void CallManager::UnregisterCall(Call *call)
{
    auto &calls = call->GetOutgoingFlag() ? m_outgoingCalls : m_incomingCalls;
    const auto it = calls.find(call->GetCallId());
    if (it == calls.end())
        return;
    // The object is kept in m_callsToDestroy until ProcessCallState or InviteOutCall clears that
    // list with no placing under way. This way, an object that unregisters while one of its own
    // methods is running is not freed underneath it.
    m_callsToDestroy.append(it.value());
    calls.erase(it);
}

void CallManager::CallTrying(const CallDescription &call)
{
    // Each report method re-emits the matching signal. CallTrying becomes callNew, which
    // recomputes the counts before other receivers see it.
    emit callNew(call);
}

void CallManager::CallEstablished(const CallDescription &call)
{
    emit callEstablished(call);
}

void CallManager::CallPaused(const CallDescription &call)
{
    emit callPaused(call);
}

void CallManager::CallPausedByRemote(const CallDescription &call)
{
    emit callPausedByRemote(call);
}

void CallManager::CallResuming(const CallDescription &call)
{
    emit callResuming(call);
}

void CallManager::CallResumed(const CallDescription &call)
{
    emit callResumed(call);
}

void CallManager::CallTerminated(const CallDescription &call, QString dtmf,
                                 const PhoneTerminateParams &params)
{
    emit callTerminated(call, dtmf, params);
}

void CallManager::CallError(const CallDescription &call, CallErrors::TYPE error, const QString &text)
{
    emit callError(call, error, text);
}

void CallManager::CallInConference(const CallDescription &call, bool inConference)
{
    emit callInConference(call, inConference);
}

void CallManager::CallStatisticsUpdated(const CallDescription &call, const CallStatistics &statistics)
{
    emit callStatisticsUpdated(call, statistics);
}

void CallManager::updateCallCounts()
{
    // The counts come from the core's call list, so busy-declined calls the core still holds are
    // counted too.
    const CallStatusContainer statuses = GetCallStatuses();
    const int count = int(statuses.size());
    // callNumberChanged fires only when the count changes. lastCallEnded fires at zero, and
    // firstCallStarted only on a step from 0 to 1. For example, going from 0 to 2 emits only
    // callNumberChanged(2).
    if (count != m_lastCallCount) {
        const int previous = m_lastCallCount;
        m_lastCallCount = count;
        emit callNumberChanged(count);
        if (count == 0)
            emit lastCallEnded();
        else if (count == 1 && previous == 0)
            emit firstCallStarted(statuses.first().callDescription);
    }

    // A call is active when it is established and not in the local conference.
    int active = 0;
    for (const CallStatusPair &pair : statuses) {
        const bool established =
            pair.callStatus == CallStatus::OUT_ESTABLISHED || pair.callStatus == CallStatus::IN_ESTABLISHED;
        if (established && !IsCallInConference(pair.callDescription.id()))
            ++active;
    }
    // A running conference counts as one active call. For example, two established calls that are
    // both in the conference give 0 active calls here, which then becomes 1.
    if (active == 0 && m_core && linphone_core_is_in_conference(m_core))
        active = 1;
    // allCallsPaused fires at zero and firstCallActive at one. A change to two or more only stores
    // the new count.
    if (active != m_lastActiveCount) {
        m_lastActiveCount = active;
        if (active == 0)
            emit allCallsPaused();
        else if (active == 1)
            emit firstCallActive();
    }
}
