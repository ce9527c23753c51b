/*
 * Declares the engine facade: a non-copyable class whose protected constructor takes a private
 * part, so only a derived class that supplies one can build it. Init, Deinit and the destructor
 * are virtual; every other member is a plain forwarder.
 */
#pragma once

#include "callerrors.h"
#include "callstatuspair.h"
#include "messagedescriber.h"
#include "phonecontainers.h"
#include "phonenumberstring.h"

#include <QList>
#include <QString>

// Forward declarations are enough because the facade only holds and returns pointers to these
// types.
class PhoneConfigurator;
class TLPhonePrivate;

// The telephony engine as the rest of the program uses it: every operation
// goes to the private part, which owns the SIP core. Lives on the engine thread.
class TLPhone
{
public:
    // Virtual so that deleting through a TLPhone pointer also runs the derived destructor.
    virtual ~TLPhone();

    // Copying is deleted because two copies would both delete the same private part.
    TLPhone(const TLPhone &) = delete;
    TLPhone &operator=(const TLPhone &) = delete;

    // Init and Deinit are the two overridable steps of the engine's life; every other call needs
    // the core they build.
    virtual void Init(const QString &userAgentName, const QString &userAgentVersion);
    virtual void Deinit();
    bool IsInitialized() const;

    void ActivateAccount(QString identity, QString password);
    void DeactivateAccount();
    bool IsAccountDeactivated() const;
    bool CheckValidActivatedAccount(QString identity, QString password) const;
    void AccountRegistrationRefresh();
    void EnableRegister(bool enable, bool wait);
    bool RegisterEnabled() const;
    void SetRegistrationPeriod(int seconds);

    void TerminateAllCalls();
    void TerminateCall(const QString &callId);
    void HoldCall(const QString &callId);
    void ResumeCall(const QString &callId);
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
    // The number is taken by value and moved to the private part.
    void TransferCallToNumber(const QString &callId, PhoneNumberString number);

    void SendTextMessage(const MessageDescriber &message);
    void SetStatusWatchingContacts(const QList<QString> &contacts);

    void PlayDTMF(QChar key);
    void StopPlayDTMF();
    void SendDTMF(QChar key);
    void PlayDTMF(QString keys);
    void SendDTMF(QString keys);

    // The const overload lets read-only holders of the facade reach the configurator.
    PhoneConfigurator *GetConfigurator();
    const PhoneConfigurator *GetConfigurator() const;

    void StartEchoCalibration();
    void StartStopRecording(bool start) const;
    bool IsCurCallRecording() const;

    void SetWindowIdForVideoCall(unsigned long windowId);
    void SetPreviewWindowIdForVideoCall(unsigned long windowId);
    void SetUsePreviewWindowForVideoCall(bool use);
    unsigned long GetWindowIdForVideoCall() const;

protected:
    // Takes ownership of the private part.
    explicit TLPhone(TLPhonePrivate *d);

    // Owned: deleted by the destructor and never replaced here; protected so a derived class can
    // reach it.
    TLPhonePrivate *m_private;
};
