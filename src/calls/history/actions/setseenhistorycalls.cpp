/*
 * Asks the interactor to mark the current account's history calls seen.
 */
#include "setseenhistorycalls.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_SetSeenHistoryCalls::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->setSeenHistoryCalls();
}

} // namespace Interactor::Action
