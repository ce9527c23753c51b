/*
 * Emits the history manager's grouped-calls model (aggregateCallsHistory) to whoever connected to
 * resultModel.
 */
#include "aggregatecallshistoryrequester.h"

#include "historymanager.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_AggregateCallsHistoryRequester::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultModel(interactor->historyManager().aggregateCallsHistory());
}

} // namespace Interactor::Action
