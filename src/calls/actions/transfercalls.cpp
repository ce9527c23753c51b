/*
 * Stores both call ids and, when run, hands them in that order to the interactor's transferCalls.
 */
#include "transfercalls.h"

#include "interactor.h"

namespace Interactor::Action {

IA_TransferCalls::IA_TransferCalls(QString callId, QString otherCallId)
    : IA_CallBase(std::move(callId))
    , m_otherCallId(std::move(otherCallId))
{ }

void IA_TransferCalls::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->transferCalls(callId(), m_otherCallId);
}

} // namespace Interactor::Action
