/*
 * Keeps the playback and capture device lists, and the device currently used for each, in step
 * with the engine. Every value has its own request, queued with the one Interactor::Owner
 * instance, and each answer is stored by its setter. The setters emit only when the value differs,
 * so a refresh that finds nothing new leaves the page untouched. A choice is sent only for a name
 * in the last received list, and its completion runs readCurrentDevices, so the current device
 * shown is the engine's answer.
 */
#include "callaudiodevices.h"

#include "getaudiocapturedevices.h"
#include "getaudioplaydevices.h"
#include "getcurrentaudiocapturedevice.h"
#include "getcurrentaudioplaydevice.h"
#include "interactorowner.h"
#include "setaudiocapturedevice.h"
#include "setaudioplaydevice.h"

using namespace Interactor::Action;

namespace {

void hand(InteractorBase *action)
{
    Interactor::Owner::instance()->inqueueAction(action);
}

} // namespace

CallAudioDevices::CallAudioDevices(QObject *parent)
    : QObject(parent)
{
    refresh();
}

void CallAudioDevices::refresh()
{
    auto *playback = new IA_GetAudioPlayDevices;
    connect(playback, &IA_GetAudioPlayDevices::resultDevices, this, &CallAudioDevices::setPlaybackDevices);
    hand(playback);
    auto *capture = new IA_GetAudioCaptureDevices;
    connect(capture, &IA_GetAudioCaptureDevices::resultDevices, this, &CallAudioDevices::setCaptureDevices);
    hand(capture);
    // The current devices are asked for in the same pass as the lists, each with its own request.
    readCurrentDevices();
}

void CallAudioDevices::choosePlaybackDevice(const QString &device)
{
    // Until the first list arrives it is empty, so any choice made before then is dropped.
    if (!m_playbackDevices.contains(device))
        return;
    auto *action = new IA_SetAudioPlayDevice(device);
    // Both current devices are read again after the change, so the page shows whatever the engine
    // settled on.
    connect(action, &IA_SetAudioPlayDevice::completed, this, &CallAudioDevices::readCurrentDevices);
    hand(action);
}

void CallAudioDevices::chooseCaptureDevice(const QString &device)
{
    if (!m_captureDevices.contains(device))
        return;
    auto *action = new IA_SetAudioCaptureDevice(device);
    connect(action, &IA_SetAudioCaptureDevice::completed, this, &CallAudioDevices::readCurrentDevices);
    hand(action);
}

void CallAudioDevices::readCurrentDevices()
{
    auto *playback = new IA_GetCurrentAudioPlayDevice;
    connect(playback, &IA_GetCurrentAudioPlayDevice::resultDevice, this,
            &CallAudioDevices::setPlaybackDevice);
    hand(playback);
    auto *capture = new IA_GetCurrentAudioCaptureDevice;
    connect(capture, &IA_GetCurrentAudioCaptureDevice::resultDevice, this,
            &CallAudioDevices::setCaptureDevice);
    hand(capture);
}

void CallAudioDevices::setPlaybackDevices(const QStringList &devices)
{
    if (devices == m_playbackDevices)
        return;
    m_playbackDevices = devices;
    emit playbackDevicesChanged();
}

void CallAudioDevices::setCaptureDevices(const QStringList &devices)
{
    if (devices == m_captureDevices)
        return;
    m_captureDevices = devices;
    emit captureDevicesChanged();
}

void CallAudioDevices::setPlaybackDevice(const QString &device)
{
    if (device == m_playbackDevice)
        return;
    m_playbackDevice = device;
    emit playbackDeviceChanged();
}

void CallAudioDevices::setCaptureDevice(const QString &device)
{
    if (device == m_captureDevice)
        return;
    m_captureDevice = device;
    emit captureDeviceChanged();
}
