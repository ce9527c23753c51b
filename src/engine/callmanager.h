#pragma once

#include "calldescription.h"
#include "callerrors.h"
#include "callstatistics.h"
#include "callstatuspair.h"
#include "icalloperator.h"
#include "phonenumberstring.h"
#include "phoneterminateparams.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include <linphone/core.h>

class Call;

// The engine's registry of calls: creates a call object when the SIP core first
// reports a call, dispatches every later state and statistics report to it,
// answers, ends, holds, resumes and updates calls, and keeps the call counts.
//
// Thread contract: lives on the engine thread with the SIP core; the library's
// callbacks reach it synchronously from core iteration there. The count signals
// an event causes are emitted before the event's own signal.
class CallManager : public QObject, public ICallOperator
{
    Q_OBJECT
public:
    explicit CallManager(QObject *parent = nullptr);
    ~CallManager() override;

    void Initialize(LinphoneCore *core);
    void Deinitialize();

    void ProcessCallState(LinphoneCall *call, LinphoneCallState state, const char *message);
    void ProcessCallStatistics(LinphoneCall *call, const LinphoneCallStats *stats);

    void AcceptInCall(const QString &callId, bool audioOnly);
    void TerminateCall(const QString &callId, CallErrors::TYPE error);
    void TerminateAllCalls();
    void UpdateCall(const QString &callId);
    void HoldCall(const QString &callId);
    void ResumeCall(const QString &callId);
    CallStatusContainer GetCallStatuses() const;
    int GetCallDuration(const QString &callId) const;

    // Places a call to the number in the account's domain; the id of the new
    // call, or empty when it could not be placed (then callError is emitted).
    QString InviteOutCall(PhoneNumberString number);

    void EnableIncomingMultiCalls(bool enabled) { m_incomingMultiCalls = enabled; }
    bool IncomingMultiCallsEnabled() const { return m_incomingMultiCalls; }
    void EnableConferenceSupporing(bool enabled) { m_conferenceSupport = enabled; }
    bool ConferenceSupporingEnabled() const { return m_conferenceSupport; }

    QSharedPointer<Call> FindCall(const QString &callId) const;
    QSharedPointer<Call> FindIncomingCall(const QString &callId) const;
    QSharedPointer<Call> FindOutgoingCall(const QString &callId) const;
    // The object that shadows a handle of the SIP core, or null.
    QSharedPointer<Call> FindCall(const LinphoneCall *call) const;
    static PhoneNumberString ExtractPhoneNumber(const LinphoneCall *call);
    static PhoneNumberString ExtractPhoneNumber(const LinphoneAddress *address);
    void RemoveUnusedCalls() { m_callsToDestroy.clear(); }
    void ResumeLastCallIfNeed();
    bool IsCallInConference(const QString &callId) const;

    // Local conference: the SIP core mixes the audio of its member calls and the
    // local party's own; the local party can leave and re-enter the mix.
    bool AddCallToConference(const QString &callId);
    bool JoinCallsToConference(const QString &firstCallId, const QString &secondCallId);
    bool RemoveFromConference(const QString &callId);
    void TerminateConference();
    bool IsMainStreamInConference() const;
    void EnterInConference();
    void LeaveConference();
    // Adds one call to the core's conference and brings the local party into
    // it once it has more than one member; the library's status (0 success).
    LinphoneStatus linphone_core_add_to_conference(LinphoneCore *core, LinphoneCall *call,
                                                   const PhoneNumberString &number);

    // Attended transfer: the first call's party is put through to the second's.
    void TransferCalls(const QString &transferredCallId, const QString &targetCallId);
    // Blind transfer of a call to a number of the account's domain.
    void TransferCallToNumber(const QString &callId, PhoneNumberString number);
    void AddTransferredLink(const QString &callId, const QString &targetCallId);
    void AddTransferredLink(const QString &callId, const PhoneNumberString &number);
    // Follows the library's reports on a transfer the local party asked for.
    void ProcessTransferState(LinphoneCall *call, LinphoneCallState state);
    QVariant TransferredLink(const QString &callId) const { return m_transferredLinks.value(callId); }

    // ICallOperator
    void RegisterCall(Call *call) override;
    void UnregisterCall(Call *call) override;
    void CallTrying(const CallDescription &call) override;
    void CallEstablished(const CallDescription &call) override;
    void CallPaused(const CallDescription &call) override;
    void CallPausedByRemote(const CallDescription &call) override;
    void CallResuming(const CallDescription &call) override;
    void CallResumed(const CallDescription &call) override;
    void CallTerminated(const CallDescription &call, QString dtmf,
                        const PhoneTerminateParams &params) override;
    void CallError(const CallDescription &call, CallErrors::TYPE error, const QString &text) override;
    void CallInConference(const CallDescription &call, bool inConference) override;
    void CallStatisticsUpdated(const CallDescription &call, const CallStatistics &statistics) override;

signals:
    void callNew(CallDescription call);
    void callEstablished(CallDescription call);
    void callPaused(CallDescription call);
    void callPausedByRemote(CallDescription call);
    void callResuming(CallDescription call);
    void callResumed(CallDescription call);
    void callTerminated(CallDescription call, QString inDtmf, PhoneTerminateParams inPhoneTerminateParams);
    void callError(CallDescription call, CallErrors::TYPE, QString errorMessage);
    void callInConference(CallDescription call, bool inConference);
    void callInTransfer(CallDescription call, PhoneNumberString toPhoneNumber);
    void callStatisticsUpdated(CallDescription call, CallStatistics callStatistics);
    void firstCallStarted(CallDescription call);
    void lastCallEnded();
    void callNumberChanged(int number);
    void firstCallActive();
    void allCallsPaused();

private:
    void updateCallCounts();
    void handleCallWithoutObject(LinphoneCall *call, LinphoneCallState state,
                                 const PhoneNumberString &number);
    void handleIncomingCall(LinphoneCall *call, const PhoneNumberString &number);
    void declineBusy(LinphoneCall *call, const PhoneNumberString &number);
    QString callIdOf(const LinphoneCall *call) const;
    void releasePendingDeclines();
    QSharedPointer<Call> outgoingCallBeingPlaced() const;
    void terminateCallOf(const QString &callId);

    LinphoneCore *m_core = nullptr;
    QHash<QString, QSharedPointer<Call>> m_outgoingCalls;
    QHash<QString, QSharedPointer<Call>> m_incomingCalls;
    QHash<QString, QVariant> m_transferredLinks;
    QList<QSharedPointer<Call>> m_callsToDestroy;
    // Calls declined as busy keep the id they were reported under until released.
    QHash<const LinphoneCall *, QString> m_declinedCallIds;
    // Calls declined as busy whose decline is still due, each with a reference.
    QList<LinphoneCall *> m_pendingDeclines;
    // Placings under way: objects that end inside them go when they return.
    int m_placingCalls = 0;
    bool m_conferenceSupport = false;
    int m_lastCallCount = 0;
    int m_lastActiveCount = 0;
    bool m_incomingMultiCalls = true;
};
