#pragma once

#include <QObject>

#include <memory>

namespace Platform {
class ProximitySensor;
}

// Lets a page react when something comes close to the device: the close
// value of the proximity sensor, which is active for the reader's whole
// life. Without a sensor (a desktop) close stays false unless set.
class ProximityReader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool close READ close WRITE setClose NOTIFY closeChanged)

public:
    explicit ProximityReader(QObject *parent = nullptr);
    ~ProximityReader() override;

    bool close() const { return m_close; }
    void setClose(bool close);

    // The sensor the reader follows; tests hand readings in through it.
    Platform::ProximitySensor *sensor() const { return m_sensor.get(); }

Q_SIGNALS:
    void closeChanged(bool close);

private:
    void readingChanged();

    bool m_close = false;
    std::unique_ptr<Platform::ProximitySensor> m_sensor;
};
