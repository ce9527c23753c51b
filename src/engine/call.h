#pragma once

#include "calldescription.h"
#include "callerrors.h"
#include "phonenumberstring.h"
#include "phoneterminateparams.h"

#include <QString>

#include <optional>
#include <string>

#include <linphone/core.h>

class ICallOperator;

// Shadows one call of the SIP core: turns its states into the engine's call
// events, keeps running statistics and reports through ICallOperator.
// Lives on the engine thread; never a QObject.
//
// The call id is a number handed out once per process: the address of the
// library's call handle would be reused by a later call once the handle is freed.
class Call
{
public:
    Call(LinphoneCore *core, const PhoneNumberString &number, ICallOperator *callOperator);
    virtual ~Call();

    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    virtual bool GetOutgoingFlag() const = 0;
    virtual void SetCallState(LinphoneCallState state, const char *message) = 0;
    virtual void SetCallStatistics(const LinphoneCallStats *stats);

    QString GetCallId() const { return m_id; }
    // A fresh id, for calls that never get an object (a call declined at once).
    static QString NewCallId();

    CallDescription GetCallDescription() const;
    std::optional<PhoneTerminateParams::CallMetrics> GetCallMetrics() const;
    std::optional<std::string> GetCallAudioCodecName() const;

    PhoneNumberString GetPhoneNumber() const { return m_number; }
    void SetPhoneNumber(const PhoneNumberString &number) { m_number = number; }
    LinphoneCall *GetCall() const { return m_call; }
    LinphoneCore *GetCore() const { return m_core; }
    // Takes a reference on the handle for the object's life.
    void SetCall(LinphoneCall *call);

    LinphoneReason GetTerminationReason() const;
    int GetLastCallDuration() const;
    QString GetRecordedFilename() const { return {}; }
    bool GetWasRecordedState() const { return false; }

    bool GetInConferenceFlag() const { return m_inConference; }
    void SetInConferenceFlag(bool inConference) { m_inConference = inConference; }
    bool UpdateInConferenceFlag();

    void SetDisconnectCallError(CallErrors::TYPE error) { m_disconnectError = error; }
    CallErrors::TYPE GetDisconnectCallError() const { return m_disconnectError; }
    void SetConnectedFlag() { m_connected = true; }
    void SetPrevState(LinphoneCallState state) { m_prevState = state; }
    LinphoneCallState GetPrevState() const { return m_prevState; }

protected:
    ICallOperator *callOperator() const { return m_operator; }
    // The end-of-call values with the metrics of a call that lasted.
    PhoneTerminateParams terminateParams(bool declined) const;
    // The failure text of the library as the call error report carries it.
    void reportError(const char *message);
    void reportConferenceChange();

private:
    LinphoneCore *m_core = nullptr;
    LinphoneCall *m_call = nullptr;
    PhoneNumberString m_number;
    QString m_id;
    bool m_connected = false;
    LinphoneCallState m_prevState = LinphoneCallStateIdle;
    bool m_inConference = false;
    ICallOperator *m_operator = nullptr;
    CallErrors::TYPE m_disconnectError = CallErrors::NO_ERRORS;

    double m_jitterSum = 0;
    double m_qualitySum = 0;
    qint32 m_updateCount = 0;
    quint16 m_jitterMin = 0;
    quint16 m_jitterMax = 0;
    float m_qualityMin = 0;
    float m_qualityMax = 0;
    qint64 m_lastPacketsReceived = 0;
    bool m_noNewPackets = false;
    std::optional<std::string> m_audioCodec;
};
