/*
 * When run with an interactor, asks it to sign the current account out.
 */
#include "accountdeactivator.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_AccountDeactivator::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->signOut();
}

} // namespace Interactor::Action
