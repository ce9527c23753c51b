/*
 * Emits the capture device the facade reports as current, once per run, through resultDevice().
 */
#include "getcurrentaudiocapturedevice.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_GetCurrentAudioCaptureDevice::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultDevice(interactor->getCurrentAudioCaptureDevice());
}

} // namespace Interactor::Action
