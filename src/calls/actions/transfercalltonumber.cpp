/*
 * Stores the call id and the target number, and when run hands both unchanged to the interactor's
 * transferCallToNumber.
 */
#include "transfercalltonumber.h"

#include "interactor.h"

namespace Interactor::Action {

IA_TransferCallToNumber::IA_TransferCallToNumber(QString callId, QString number)
    : IA_CallBase(std::move(callId))
    , m_number(std::move(number))
{ }

void IA_TransferCallToNumber::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->transferCallToNumber(callId(), m_number);
}

} // namespace Interactor::Action
