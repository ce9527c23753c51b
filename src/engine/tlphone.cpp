#include "tlphone.h"

#include "tlphoneprivate.h"

TLPhone::TLPhone(TLPhonePrivate *d)
    : d_ptr(d)
{
}

TLPhone::~TLPhone()
{
    delete d_ptr;
}

void TLPhone::Init(const QString &userAgentName, const QString &userAgentVersion)
{
    d_ptr->Init(userAgentName, userAgentVersion);
}

void TLPhone::Deinit()
{
    d_ptr->Deinit();
}

bool TLPhone::IsInitialized() const
{
    return d_ptr->IsInitialized();
}

void TLPhone::ActivateAccount(QString identity, QString password)
{
    d_ptr->ActivateAccount(std::move(identity), std::move(password));
}

void TLPhone::DeactivateAccount()
{
    d_ptr->DeactivateAccount();
}

bool TLPhone::IsAccountDeactivated() const
{
    return d_ptr->IsAccountDeactivated();
}

bool TLPhone::CheckValidActivatedAccount(QString identity, QString password) const
{
    return d_ptr->CheckValidActivatedAccount(std::move(identity), std::move(password));
}

void TLPhone::AccountRegistrationRefresh()
{
    d_ptr->AccountRegistrationRefresh();
}

void TLPhone::EnableRegister(bool enable, bool wait)
{
    d_ptr->EnableRegister(enable, wait);
}

bool TLPhone::RegisterEnabled() const
{
    return d_ptr->RegisterEnabled();
}

void TLPhone::SetRegistrationPeriod(int seconds)
{
    d_ptr->SetRegistrationPeriod(seconds);
}

void TLPhone::TerminateAllCalls()
{
    d_ptr->TerminateAllCalls();
}

void TLPhone::TerminateCall(const QString &callId)
{
    d_ptr->TerminateCall(callId, CallErrors::NO_ERRORS);
}

void TLPhone::HoldCall(const QString &callId)
{
    d_ptr->HoldCall(callId);
}

void TLPhone::ResumeCall(const QString &callId)
{
    d_ptr->ResumeCall(callId);
}

CallStatusContainer TLPhone::GetCallStatuses() const
{
    return d_ptr->GetCallStatuses();
}

int TLPhone::GetCallDuration(const QString &callId) const
{
    return d_ptr->GetCallDuration(callId);
}

void TLPhone::EnableIncomingMultiCalls(bool enabled)
{
    d_ptr->EnableIncomingMultiCalls(enabled);
}

bool TLPhone::IncomingMultiCallsEnabled() const
{
    return d_ptr->IncomingMultiCallsEnabled();
}

void TLPhone::EnableConferenceSupporing(bool enabled)
{
    d_ptr->EnableConferenceSupporing(enabled);
}

bool TLPhone::ConferenceSupporingEnabled() const
{
    return d_ptr->ConferenceSupporingEnabled();
}

bool TLPhone::IsCallInConference(const QString &callId) const
{
    return d_ptr->IsCallInConference(callId);
}

void TLPhone::PlayDTMF(QChar key)
{
    d_ptr->PlayDTMF(key);
}

void TLPhone::StopPlayDTMF()
{
    d_ptr->StopPlayDTMF();
}

void TLPhone::SendDTMF(QChar key)
{
    d_ptr->SendDTMF(key);
}

void TLPhone::PlayDTMF(QString keys)
{
    d_ptr->PlayDTMF(std::move(keys));
}

void TLPhone::SendDTMF(QString keys)
{
    d_ptr->SendDTMF(std::move(keys));
}

void TLPhone::StartEchoCalibration()
{
    d_ptr->StartEchoCalibration();
}

void TLPhone::StartStopRecording(bool start) const
{
    d_ptr->StartStopRecording(start);
}

bool TLPhone::IsCurCallRecording() const
{
    return d_ptr->IsCurCallRecording();
}

void TLPhone::SetWindowIdForVideoCall(unsigned long windowId)
{
    d_ptr->SetWindowIdForVideoCall(windowId);
}

void TLPhone::SetPreviewWindowIdForVideoCall(unsigned long windowId)
{
    d_ptr->SetPreviewWindowIdForVideoCall(windowId);
}

void TLPhone::SetUsePreviewWindowForVideoCall(bool use)
{
    d_ptr->SetUsePreviewWindowForVideoCall(use);
}

unsigned long TLPhone::GetWindowIdForVideoCall() const
{
    return d_ptr->GetWindowIdForVideoCall();
}
