/*
 * Emits the history manager's flat local call history model to the receiver of resultModel.
 */
#include "callshistoryrequester.h"

#include "historymanager.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_CallsHistoryRequester::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultModel(interactor->historyManager().history());
}

} // namespace Interactor::Action
