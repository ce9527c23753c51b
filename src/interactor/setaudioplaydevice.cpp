/*
 * Passes the playback device name to the interactor, then signals completed() once that call has
 * returned.
 */
#include "setaudioplaydevice.h"

#include "interactor.h"

namespace Interactor::Action {

IA_SetAudioPlayDevice::IA_SetAudioPlayDevice(const QString &device)
    : m_device(device)
{ }

void IA_SetAudioPlayDevice::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->setAudioPlayDevice(m_device);
    emit completed();
}

} // namespace Interactor::Action
