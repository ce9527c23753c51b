/*
 * Passes the call id to the interactor's terminateCall with its flag set to false.
 */
#include "terminatecall.h"

#include "interactor.h"

namespace Interactor::Action {

IA_TerminateCall::IA_TerminateCall(QString callId)
    : IA_CallBase(std::move(callId))
{ }

void IA_TerminateCall::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->terminateCall(callId(), false);
}

} // namespace Interactor::Action
