#include "proximityreader.h"

#include "proximitysensor.h"

ProximityReader::ProximityReader(QObject *parent)
    : QObject(parent)
    , m_sensor(std::make_unique<Platform::ProximitySensor>())
{
    m_sensor->setActive(true);
    connect(
        m_sensor.get(), &Platform::ProximitySensor::readingChanged, m_sensor.get(),
        [this] { readingChanged(); }, Qt::DirectConnection);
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
    setClose(m_sensor->close());
}
