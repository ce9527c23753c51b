/*
 * Forwards straight to the interactor's vibrate; the action holds no state.
 */
#include "vibrate.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_Vibrate::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->vibrate();
}

} // namespace Interactor::Action
