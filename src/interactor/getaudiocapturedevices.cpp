/*
 * Emits the facade's list of capture devices once per run, through resultDevices().
 */
#include "getaudiocapturedevices.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_GetAudioCaptureDevices::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultDevices(interactor->getAudioCaptureDevices());
}

} // namespace Interactor::Action
