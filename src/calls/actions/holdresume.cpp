/*
 * Passes the call id and the hold flag to the facade's holdResumeCall, which puts the call on hold
 * or resumes it according to the flag.
 */
#include "holdresume.h"

#include "interactor.h"

namespace Interactor::Action {

IA_HoldResume::IA_HoldResume(QString callId, bool hold)
    : IA_CallBase(std::move(callId))
    , m_hold(hold)
{ }

void IA_HoldResume::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->holdResumeCall(callId(), m_hold);
}

} // namespace Interactor::Action
