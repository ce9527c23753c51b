/*
 * Emits the facade's playback device list once per run, through resultDevices().
 */
#include "getaudioplaydevices.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_GetAudioPlayDevices::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultDevices(interactor->getAudioPlayDevices());
}

} // namespace Interactor::Action
