/*
 * Supplies the engine facade's methods. The constructor hands a new PhoneThreadPrivate to the
 * TLPhone base, which keeps it as m_private, and every public method forwards to it through
 * d_func, which casts that base pointer back to the private type. Nothing here holds state of its
 * own.
 */
#include "phonethread.h"

#include "phonethreadprivate.h"

PhoneThread::PhoneThread()
    : TLPhone(new PhoneThreadPrivate(this))
{ }

PhoneThread::~PhoneThread()
{
    // The private part still reports while it ends the calls and the
    // registration: it goes while this object's signals can be emitted.
    delete m_private;
    // Cleared after the delete, so the pointer no longer names freed memory.
    m_private = nullptr;
}

PhoneThreadPrivate *PhoneThread::d_func()
{
    // The cast holds because the constructor stores a PhoneThreadPrivate here and nothing else
    // replaces it before the destructor.
    return static_cast<PhoneThreadPrivate *>(m_private);
}

const PhoneThreadPrivate *PhoneThread::d_func() const
{
    return static_cast<const PhoneThreadPrivate *>(m_private);
}

void PhoneThread::Init(const QString &userAgentName, const QString &userAgentVersion)
{
    d_func()->Init(userAgentName, userAgentVersion);
}

void PhoneThread::Deinit()
{
    d_func()->Deinit();
}

void PhoneThread::SetBackgroundState(bool inBackground)
{
    d_func()->SetBackgroundState(inBackground);
}

void PhoneThread::SetBackgroundRunning(bool running)
{
    d_func()->SetBackgroundRunning(running);
}

bool PhoneThread::GetBackgroundRunning() const
{
    return d_func()->GetBackgroundRunning();
}

ActivationStatus PhoneThread::GetActivationStatus() const
{
    return d_func()->GetActivationStatus();
}

// The number is moved into the private call, as it arrives by value.
void PhoneThread::CallToNumber(PhoneNumberString number, unsigned long windowId)
{
    d_func()->CallToNumber(std::move(number), windowId);
}

void PhoneThread::AcceptInCall(const QString &callId, unsigned long windowId)
{
    d_func()->AcceptInCall(callId, windowId);
}
