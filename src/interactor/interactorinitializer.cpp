/*
 * Hands the facade's staged start to the worker thread as an action queued at start-up priority.
 */
#include "interactorinitializer.h"

#include "interactor.h"

namespace Interactor::Action {

IA_InteractorInitializer::IA_InteractorInitializer()
    : InteractorBase(StartUpPriority)
{ }

void IA_InteractorInitializer::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->initialize();
}

} // namespace Interactor::Action
