#include "audiodevices.h"

#include <QAudioDevice>

namespace {
// How often the system's devices are compared with the last look. Qt
// Multimedia 6.4 keeps its device lists current on Linux but never emits
// their change signals, so the lists look themselves; reading Qt's cached
// lists costs next to nothing.
constexpr std::chrono::milliseconds kSystemWatch {1000};
} // namespace

AudioDevices::AudioDevices(DeviceType type)
    : m_type(type)
{
    m_systemWatch.setInterval(kSystemWatch);
    m_systemWatch.callOnTimeout(this, &AudioDevices::checkSystemDevices);
}

void AudioDevices::init()
{
    if (m_type == Input)
        connect(&m_mediaDevices, &QMediaDevices::audioInputsChanged, this, &AudioDevices::checkSystemDevices);
    else
        connect(&m_mediaDevices, &QMediaDevices::audioOutputsChanged, this,
                &AudioDevices::checkSystemDevices);
    m_lastSystemSnapshot = systemSnapshot();
    m_systemWatch.start();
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

std::chrono::milliseconds AudioDevices::systemWatchInterval() const
{
    return m_systemWatch.intervalAsDuration();
}

void AudioDevices::setSystemWatchInterval(std::chrono::milliseconds interval)
{
    m_systemWatch.setInterval(interval);
}

// The default device's description, then every device's.
QStringList AudioDevices::systemSnapshot() const
{
    QStringList snapshot {systemDefaultDescription()};
    const QList<QAudioDevice> present =
        m_type == Input ? QMediaDevices::audioInputs() : QMediaDevices::audioOutputs();
    for (const QAudioDevice &device : present)
        snapshot.append(device.description());
    return snapshot;
}

// A change signal and the watch may both report one change: it is handled once.
void AudioDevices::checkSystemDevices()
{
    QStringList snapshot = systemSnapshot();
    if (snapshot == m_lastSystemSnapshot)
        return;
    m_lastSystemSnapshot = std::move(snapshot);
    onSystemDevicesChanged();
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
