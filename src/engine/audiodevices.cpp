#include "audiodevices.h"

#include <QAudioDevice>

AudioDevices::AudioDevices(DeviceType type)
    : m_type(type)
{ }

void AudioDevices::init()
{
    if (m_type == Input)
        connect(&m_mediaDevices, &QMediaDevices::audioInputsChanged, this,
                &AudioDevices::onSystemDevicesChanged);
    else
        connect(&m_mediaDevices, &QMediaDevices::audioOutputsChanged, this,
                &AudioDevices::onSystemDevicesChanged);
    emit defaultDeviceChanged(systemDefaultDescription());
    addDefaultDevice();
}

void AudioDevices::addDefaultDevice()
{
    m_devices = QStringList {defaultDeviceDescription()};
}

void AudioDevices::setDevices(QList<QString> devices)
{
    addDefaultDevice();
    m_devices.append(devices);
}

void AudioDevices::setCurrentDeviceIsDefault(QString device)
{
    m_currentDevice = device;
    m_currentIsDefault = !m_devices.isEmpty() && device == m_devices.first();
}

QString AudioDevices::defaultDeviceDescription() const
{
    return tr("Same as System (%1)").arg(systemDefaultDescription());
}

QString AudioDevices::systemDefaultDescription() const
{
    return m_type == Input ? QMediaDevices::defaultAudioInput().description()
                           : QMediaDevices::defaultAudioOutput().description();
}

void AudioDevices::onSystemDevicesChanged()
{
    if (m_currentIsDefault) {
        emit defaultDeviceChanged(systemDefaultDescription());
        return;
    }
    const QList<QAudioDevice> present =
        m_type == Input ? QMediaDevices::audioInputs() : QMediaDevices::audioOutputs();
    for (const QAudioDevice &device : present) {
        if (device.description().contains(m_currentDevice))
            return;
    }
    // The chosen device is gone: fall back to the system's choice.
    m_currentIsDefault = true;
    m_currentDevice = defaultDeviceDescription();
    if (m_devices.isEmpty())
        m_devices.append(m_currentDevice);
    else
        m_devices[0] = m_currentDevice;
    emit defaultDeviceChanged(systemDefaultDescription());
}
