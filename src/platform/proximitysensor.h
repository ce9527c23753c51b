#pragma once

#include <QObject>

namespace Platform {

// The device's proximity sensor: whether something is close to it. A desktop
// has none, so no reading ever arrives and close() stays false. A sensor
// back end, or a test, hands readings in through report(); readings are
// taken only while the sensor is active.
class ProximitySensor : public QObject
{
    Q_OBJECT

public:
    explicit ProximitySensor(QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // The last reading.
    bool close() const { return m_close; }

    // A new reading; every reading is announced, also an unchanged one.
    void report(bool close);

Q_SIGNALS:
    void readingChanged();

private:
    bool m_active = false;
    bool m_close = false;
};

} // namespace Platform
