#pragma once

#include <QProximitySensor>
#include <QSensorBackend>
#include <QSensorManager>

#include <QtGlobal>

// A proximity sensor for tests, registered with Qt Sensors as the device's
// one: every QProximitySensor made while it is installed connects to it, and
// report() hands its active sensors a reading as a device would. Without it
// the machine's own back ends apply (a desktop has none for proximity).
class FakeProximitySensor
{
public:
    static constexpr const char *identifier = "zel.test.proximity";

    FakeProximitySensor() { QSensorManager::registerBackend(QProximitySensor::sensorType, identifier, &m_factory); }
    ~FakeProximitySensor() { QSensorManager::unregisterBackend(QProximitySensor::sensorType, identifier); }
    FakeProximitySensor(const FakeProximitySensor &) = delete;
    FakeProximitySensor &operator=(const FakeProximitySensor &) = delete;

    // A reading for every started sensor; false when none is started.
    bool report(bool close)
    {
        bool delivered = false;
        for (Backend *backend : std::as_const(m_factory.backends)) {
            if (backend->started) {
                backend->report(close);
                delivered = true;
            }
        }
        return delivered;
    }

    int startedSensors() const
    {
        int started = 0;
        for (const Backend *backend : std::as_const(m_factory.backends))
            started += backend->started ? 1 : 0;
        return started;
    }

private:
    class Backend : public QSensorBackend
    {
    public:
        Backend(QSensor *sensor, QList<Backend *> &all)
            : QSensorBackend(sensor)
            , m_all(all)
        {
            setReading<QProximityReading>(&m_reading);
            addDataRate(1, 100);
            m_all.append(this);
        }
        ~Backend() override { m_all.removeAll(this); }

        void start() override { started = true; }
        void stop() override { started = false; }

        void report(bool close)
        {
            m_reading.setClose(close);
            m_reading.setTimestamp(++m_time);
            newReadingAvailable();
        }

        bool started = false;

    private:
        QList<Backend *> &m_all;
        QProximityReading m_reading;
        quint64 m_time = 0;
    };

    class Factory : public QSensorBackendFactory
    {
    public:
        QSensorBackend *createBackend(QSensor *sensor) override { return new Backend(sensor, backends); }
        QList<Backend *> backends;
    };

    Factory m_factory;
};
