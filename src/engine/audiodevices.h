#pragma once

#include <QMediaDevices>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

// The audio inputs or outputs offered to the user: a "Same as System (…)"
// entry first, then the SIP library's devices. While that entry is chosen, or
// once the chosen device has gone from the system, the list follows the
// system's default device and announces each change of it.
class AudioDevices : public QObject
{
    Q_OBJECT
public:
    enum DeviceType { Input = 0, Output = 1 };

    explicit AudioDevices(DeviceType type);

    // Starts following the system and announces its present default device.
    void init();
    void addDefaultDevice();
    void setDevices(QList<QString> devices);
    QStringList devices() const { return m_devices; }

    void setCurrentDeviceIsDefault(QString device);
    bool currentDeviceIsDefault() const { return m_currentIsDefault; }
    QString defaultDeviceDescription() const;

    // How often the list looks at the system's devices by itself.
    std::chrono::milliseconds systemWatchInterval() const;
    void setSystemWatchInterval(std::chrono::milliseconds interval);
    // Compares the system's devices with the last look and follows a change;
    // the watch calls it every systemWatchInterval(). A look that finds
    // nothing new does nothing.
    void checkSystemDevices();

signals:
    // The description of the system's default device of this list's kind.
    void defaultDeviceChanged(QString deviceName);

private:
    QString systemDefaultDescription() const;
    QStringList systemSnapshot() const;
    void onSystemDevicesChanged();

    QStringList m_devices;
    DeviceType m_type;
    QMediaDevices m_mediaDevices;
    QString m_currentDevice;
    bool m_currentIsDefault = true;
    // The system's default and devices as last seen, and the look that
    // notices their changes where Qt Multimedia does not announce them.
    QStringList m_lastSystemSnapshot;
    QTimer m_systemWatch;
};
