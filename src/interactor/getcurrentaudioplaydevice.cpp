/*
 * Emits the playback device the facade reports as current, once per run, through resultDevice().
 */
#include "getcurrentaudioplaydevice.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_GetCurrentAudioPlayDevice::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultDevice(interactor->getCurrentAudioPlayDevice());
}

} // namespace Interactor::Action
