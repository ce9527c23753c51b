/*
 * Exposes the proximity sensor's close flag as a property: the reader creates and activates its
 * own sensor, each reading change is handled at once in the emitting thread, and closeChanged
 * fires only when the flag flips.
 */
#include "proximityreader.h"

#include <QProximitySensor>

ProximityReader::ProximityReader(QObject *parent)
    : QObject(parent)
    , m_sensor(std::make_unique<QProximitySensor>())
{
    m_sensor->setActive(true);
    connect(
        m_sensor.get(), &QSensor::readingChanged, m_sensor.get(), [this] { readingChanged(); },
        Qt::DirectConnection);
}

// The sensor goes before the QObject base.
ProximityReader::~ProximityReader()
{
    m_sensor.reset();
}

void ProximityReader::setClose(bool close)
{
    if (m_close == close)
        return;
    m_close = close;
    Q_EMIT closeChanged(close);
}

void ProximityReader::readingChanged()
{
    if (const QProximityReading *reading = m_sensor->reading())
        setClose(reading->close());
}
