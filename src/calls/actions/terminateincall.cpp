/*
 * Passes the call id, and the flag given at construction, to the same terminateCall that ends any
 * call.
 */
#include "terminateincall.h"

#include "interactor.h"

namespace Interactor::Action {

IA_TerminateIncall::IA_TerminateIncall(QString callId, bool flag)
    : IA_CallBase(std::move(callId))
    , m_flag(flag)
{ }

void IA_TerminateIncall::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->terminateCall(callId(), m_flag);
}

} // namespace Interactor::Action
