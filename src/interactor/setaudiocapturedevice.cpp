/*
 * Passes the device name to the interactor, then signals completed() once that call has returned.
 */
#include "setaudiocapturedevice.h"

#include "interactor.h"

namespace Interactor::Action {

IA_SetAudioCaptureDevice::IA_SetAudioCaptureDevice(const QString &device)
    : m_device(device)
{ }

void IA_SetAudioCaptureDevice::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->setAudioCaptureDevice(m_device);
    emit completed();
}

} // namespace Interactor::Action
