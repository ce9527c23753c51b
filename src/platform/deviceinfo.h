#pragma once

#include <QObject>
#include <QString>

namespace Platform {

// What the program may tell about the machine it runs on. A desktop names no
// device model or maker; the system version comes from Qt.
class DeviceInfo : public QObject
{
    Q_OBJECT

public:
    explicit DeviceInfo(QObject *parent = nullptr);
    ~DeviceInfo() override;

    Q_INVOKABLE QString deviceModel() const;
    Q_INVOKABLE QString manufacturer() const;
    Q_INVOKABLE QString osVersion() const;
};

} // namespace Platform
