#pragma once

#include "callerrors.h"
#include "callmanager.h"
#include "callstatuspair.h"
#include "dtmfmanager.h"
#include "icoregetter.h"
#include "messagedeliverymanager.h"
#include "messagedescriber.h"
#include "phoneconfigurator.h"
#include "phonecontainers.h"
#include "phonenumberstring.h"
#include "sipingressguard.h"
#include "statusmanager.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>

#include <linphone/core.h>

class TLPhone;

// The engine's core: creates, owns and destroys the one SIP core of the
// process, keeps the one SIP account registered there, and hands every call,
// conference, transfer, DTMF, message and presence operation to its manager. Lives on the engine thread;
// nothing here takes a lock.
class TLPhonePrivate : public ICoreGetter
{
public:
    // Numbers are fixed: 0 no account, 3 registration switched off.
    enum RegistrationState {
        RegistrationNoAccount = 0,
        RegistrationInProgress = 1,
        RegistrationRegistered = 2,
        RegistrationSwitchedOff = 3,
        RegistrationNotRegistered = 4,
        RegistrationFailed = 5,
    };

    explicit TLPhonePrivate(TLPhone *facade);
    virtual ~TLPhonePrivate();

    TLPhonePrivate(const TLPhonePrivate &) = delete;
    TLPhonePrivate &operator=(const TLPhonePrivate &) = delete;

    LinphoneCore *GetCore() const override { return m_core; }

    // The SIP UDP port a new core listens on; -1 leaves it to the transports.
    // Set from the command line before Init.
    static int CONNECT_PORT;

    virtual void Init(const QString &userAgentName, const QString &userAgentVersion);
    virtual void Deinit();
    bool IsInitialized() const { return m_core != nullptr; }

    // The SIP account (one at a time).
    virtual void ActivateAccount(QString identity, QString password);
    virtual void DeactivateAccount();
    bool IsAccountDeactivated() const;
    bool CheckValidActivatedAccount(QString identity, QString password) const;
    virtual void AccountRegistrationRefresh();
    // Registers again when the last registration failed: the registrar's
    // addresses are looked up anew and the account sends a new REGISTER.
    void RetryFailedRegistration();
    void EnableRegister(bool enable, bool wait);
    bool RegisterEnabled() const;
    void SetRegistrationPeriod(int seconds);
    // How long switching the registration off (when asked to wait), ending the
    // account and ending the engine wait for the registrar's answer before
    // they go on without it; tests shorten it.
    static constexpr std::chrono::milliseconds kRegistrationWaitLimit {6000};
    void SetRegistrationWaitLimit(std::chrono::milliseconds limit) { m_registrationWaitLimit = limit; }
    std::chrono::milliseconds RegistrationWaitLimit() const { return m_registrationWaitLimit; }
    int RegistrationPeriod() const { return m_registrationExpires; }
    RegistrationState GetRegistrationState() const;
    void SetRegisterCustomHeader(const QString &name, const QString &value);
    void RemoveRegisterCustomHeader(const QString &name);
    void RemoveDefaultProxy();
    void RemoveProxy(LinphoneAccount *account);

    // Calls.
    void CallToNumber(PhoneNumberString number, unsigned long windowId);
    void AcceptInCall(const QString &callId, unsigned long windowId);
    void TerminateAllCalls();
    void TerminateCall(const QString &callId, CallErrors::TYPE error);
    void HoldCall(const QString &callId);
    void ResumeCall(const QString &callId);
    void UpdateCall(const QString &callId);
    CallStatusContainer GetCallStatuses() const;
    int GetCallDuration(const QString &callId) const;
    void EnableIncomingMultiCalls(bool enabled);
    bool IncomingMultiCallsEnabled() const;
    void EnableConferenceSupporing(bool enabled);
    bool ConferenceSupporingEnabled() const;
    bool IsCallInConference(const QString &callId) const;
    bool AddCallToConference(const QString &callId);
    bool JoinCallsToConference(const QString &firstCallId, const QString &secondCallId);
    bool RemoveFromConference(const QString &callId);
    void TerminateConference();
    void EnterInConference();
    void LeaveConference();
    bool IsMainStreamInConference() const;
    void TransferCalls(const QString &transferredCallId, const QString &targetCallId);
    void TransferCallToNumber(const QString &callId, PhoneNumberString number);

    void SendTextMessage(MessageDescriber message);
    void SetStatusWatchingContacts(const QList<QString> &contacts);

    // DTMF and key tones.
    void PlayDTMF(QChar key);
    void PlayDTMF(QString keys);
    void StopPlayDTMF();
    void SendDTMF(QChar key);
    void SendDTMF(QString keys);

    void StartEchoCalibration();
    void StartStopRecording(bool start) const;
    bool IsCurCallRecording() const;

    void SetWindowIdForVideoCall(unsigned long windowId);
    void SetPreviewWindowIdForVideoCall(unsigned long windowId);
    void SetUsePreviewWindowForVideoCall(bool use);
    unsigned long GetWindowIdForVideoCall() const;

    // One iteration of the core, once an account was added.
    void PhoneLoop();
    // Every iteration of the core runs inside `wrapper`. Tests whose own SIP
    // cores iterate on another thread take a lock in it: the library's SDP
    // parser is one for the whole process and not safe across threads.
    using IterationWrapper = std::function<void(const std::function<void()> &iterate)>;
    void SetIterationWrapper(IterationWrapper wrapper) { m_iterationWrapper = std::move(wrapper); }
    // What keeps strangers' and unreadable SIP away from the core.
    const SipIngressGuard &GetIngressGuard() const { return m_ingress; }
    // Told the operator's addresses whenever they change.
    void SetOperatorAddressesSink(std::function<void(const QList<QHostAddress> &)> sink)
    {
        m_ingress.setAdmittedSink(std::move(sink));
    }
    // The operator's hosts looked up again, as the library does when it
    // registers anew; the addresses admitted stay until the answers are in.
    void RefreshOperatorAddresses();
    // How the operator's hosts are looked up; tests answer themselves.
    void SetOperatorLookups(SipRegistrarResolver::Lookups lookups);

    CallManager *GetCallManager() { return &m_callManager; }
    DTMFManager *GetDTMFManager() { return &m_dtmfManager; }
    MessageDeliveryManager *GetMessageDeliveryManager() { return &m_messageDeliveryManager; }
    StatusManager *GetStatusManager() { return &m_statusManager; }
    PhoneConfigurator *GetConfigurator() { return &m_configurator; }
    const PhoneConfigurator *GetConfigurator() const { return &m_configurator; }

protected:
    virtual void emptyAccoutDataError(QString identity);
    virtual void AccountActivationStarted() { }
    virtual void AccountDeactivationStarted() { }
    // A request that sends SIP was handed to the core, which sends it at its
    // next iteration: whoever iterates it should come back soon.
    virtual void SipRequestQueued() { }

    TLPhone *facade() const { return m_facade; }
    bool accountAdded() const { return m_accountAdded; }

private:
    bool fillAccountParams(LinphoneAccountParams *params, const QString &identity, const QString &password);
    // The default account while it is also one of the core's accounts.
    LinphoneAccount *registeredAccount() const;
    bool guard(const char *signature) const;
    // Every iteration of the core goes through the ingress guard.
    void iterateCore();

    TLPhone *m_facade = nullptr;
    LinphoneCore *m_core = nullptr;
    bool m_accountAdded = false;
    bool m_registerEnabled = false;
    // Built in this order and destroyed in the reverse one.
    MessageDeliveryManager m_messageDeliveryManager;
    CallManager m_callManager;
    DTMFManager m_dtmfManager;
    StatusManager m_statusManager;
    PhoneConfigurator m_configurator;
    int m_registrationExpires = 0;
    std::chrono::milliseconds m_registrationWaitLimit = kRegistrationWaitLimit;
    SipIngressGuard m_ingress;
    IterationWrapper m_iterationWrapper;
};
