/*
 * Asks the running interactor for the mask now in force and emits it through completed().
 */
#include "voipgetloggingmask.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_VoipGetLoggingMask::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit completed(interactor->getVoipLoggingMask());
}

} // namespace Interactor::Action
