/*
 * When the action runs, it hands the call id and the flag, unchanged, to the facade's
 * acceptIncomingCall.
 */
#include "acceptincall.h"

#include "interactor.h"

namespace Interactor::Action {

IA_AcceptIncall::IA_AcceptIncall(QString callId, bool flag)
    : IA_CallBase(std::move(callId))
    , m_flag(flag)
{ }

void IA_AcceptIncall::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->acceptIncomingCall(callId(), m_flag);
}

} // namespace Interactor::Action
