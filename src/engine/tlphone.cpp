/*
 * Forwards every public operation of the engine to its private part, unchanged, and owns that part
 * for its whole life. Arguments taken by value are moved on. Results come back as the private part
 * gives them, and for many queries that is a neutral value while no SIP core exists.
 */
#include "tlphone.h"

#include "tlphoneprivate.h"

// The private part must be non-null: every method dereferences it without a check.
TLPhone::TLPhone(TLPhonePrivate *d)
    : m_private(d)
{ }

// The private part's destructor is defaulted, so Deinit, not this destructor, stops and releases
// the SIP core, and it must come before destruction.
TLPhone::~TLPhone()
{
    delete m_private;
}

// Virtual so a derived engine can extend start-up; a second call while a core exists only warns.
void TLPhone::Init(const QString &userAgentName, const QString &userAgentVersion)
{
    m_private->Init(userAgentName, userAgentVersion);
}

// Without a core, this only unbinds the managers again.
void TLPhone::Deinit()
{
    m_private->Deinit();
}

bool TLPhone::IsInitialized() const
{
    return m_private->IsInitialized();
}

void TLPhone::ActivateAccount(QString identity, QString password)
{
    m_private->ActivateAccount(std::move(identity), std::move(password));
}

void TLPhone::DeactivateAccount()
{
    m_private->DeactivateAccount();
}

bool TLPhone::IsAccountDeactivated() const
{
    return m_private->IsAccountDeactivated();
}

bool TLPhone::CheckValidActivatedAccount(QString identity, QString password) const
{
    return m_private->CheckValidActivatedAccount(std::move(identity), std::move(password));
}

void TLPhone::AccountRegistrationRefresh()
{
    m_private->AccountRegistrationRefresh();
}

void TLPhone::EnableRegister(bool enable, bool wait)
{
    m_private->EnableRegister(enable, wait);
}

bool TLPhone::RegisterEnabled() const
{
    return m_private->RegisterEnabled();
}

void TLPhone::SetRegistrationPeriod(int seconds)
{
    m_private->SetRegistrationPeriod(seconds);
}

void TLPhone::TerminateAllCalls()
{
    m_private->TerminateAllCalls();
}

// Always ends the call with CallErrors::NO_ERRORS; the private part's own TerminateCall takes the
// error as an argument.
void TLPhone::TerminateCall(const QString &callId)
{
    m_private->TerminateCall(callId, CallErrors::NO_ERRORS);
}

void TLPhone::HoldCall(const QString &callId)
{
    m_private->HoldCall(callId);
}

void TLPhone::ResumeCall(const QString &callId)
{
    m_private->ResumeCall(callId);
}

// Empty while no core exists.
CallStatusContainer TLPhone::GetCallStatuses() const
{
    return m_private->GetCallStatuses();
}

// 0 while no core exists.
int TLPhone::GetCallDuration(const QString &callId) const
{
    return m_private->GetCallDuration(callId);
}

// Not checked against the core, so this can be set before Init.
void TLPhone::EnableIncomingMultiCalls(bool enabled)
{
    m_private->EnableIncomingMultiCalls(enabled);
}

bool TLPhone::IncomingMultiCallsEnabled() const
{
    return m_private->IncomingMultiCallsEnabled();
}

// Unlike the multi-call switch, this one is ignored while there is no core.
void TLPhone::EnableConferenceSupporing(bool enabled)
{
    m_private->EnableConferenceSupporing(enabled);
}

bool TLPhone::ConferenceSupporingEnabled() const
{
    return m_private->ConferenceSupporingEnabled();
}

bool TLPhone::IsCallInConference(const QString &callId) const
{
    return m_private->IsCallInConference(callId);
}

void TLPhone::PlayDTMF(QChar key)
{
    m_private->PlayDTMF(key);
}

void TLPhone::StopPlayDTMF()
{
    m_private->StopPlayDTMF();
}

void TLPhone::SendDTMF(QChar key)
{
    m_private->SendDTMF(key);
}

void TLPhone::PlayDTMF(QString keys)
{
    m_private->PlayDTMF(std::move(keys));
}

void TLPhone::SendDTMF(QString keys)
{
    m_private->SendDTMF(std::move(keys));
}

void TLPhone::StartEchoCalibration()
{
    m_private->StartEchoCalibration();
}

void TLPhone::StartStopRecording(bool start) const
{
    m_private->StartStopRecording(start);
}

bool TLPhone::IsCurCallRecording() const
{
    return m_private->IsCurCallRecording();
}

void TLPhone::SetWindowIdForVideoCall(unsigned long windowId)
{
    m_private->SetWindowIdForVideoCall(windowId);
}

void TLPhone::SetPreviewWindowIdForVideoCall(unsigned long windowId)
{
    m_private->SetPreviewWindowIdForVideoCall(windowId);
}

void TLPhone::SetUsePreviewWindowForVideoCall(bool use)
{
    m_private->SetUsePreviewWindowForVideoCall(use);
}

// 0 while no core exists.
unsigned long TLPhone::GetWindowIdForVideoCall() const
{
    return m_private->GetWindowIdForVideoCall();
}

PhoneConfigurator *TLPhone::GetConfigurator()
{
    return m_private->GetConfigurator();
}

const PhoneConfigurator *TLPhone::GetConfigurator() const
{
    return m_private->GetConfigurator();
}

bool TLPhone::AddCallToConference(const QString &callId)
{
    return m_private->AddCallToConference(callId);
}

bool TLPhone::JoinCallsToConference(const QString &firstCallId, const QString &secondCallId)
{
    return m_private->JoinCallsToConference(firstCallId, secondCallId);
}

bool TLPhone::RemoveFromConference(const QString &callId)
{
    return m_private->RemoveFromConference(callId);
}

void TLPhone::TerminateConference()
{
    m_private->TerminateConference();
}

void TLPhone::EnterInConference()
{
    m_private->EnterInConference();
}

void TLPhone::LeaveConference()
{
    m_private->LeaveConference();
}

bool TLPhone::IsMainStreamInConference() const
{
    return m_private->IsMainStreamInConference();
}

void TLPhone::TransferCalls(const QString &transferredCallId, const QString &targetCallId)
{
    m_private->TransferCalls(transferredCallId, targetCallId);
}

void TLPhone::TransferCallToNumber(const QString &callId, PhoneNumberString number)
{
    m_private->TransferCallToNumber(callId, std::move(number));
}

// A std::exception thrown while sending is caught and logged in the private part, so it does not
// reach the caller.
void TLPhone::SendTextMessage(const MessageDescriber &message)
{
    m_private->SendTextMessage(message);
}

// The core sees this list only after the status manager's deferral, about 10 s later, and only if
// no newer list arrives before then.
void TLPhone::SetStatusWatchingContacts(const QList<QString> &contacts)
{
    m_private->SetStatusWatchingContacts(contacts);
}
