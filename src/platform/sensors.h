#pragma once

#include <QObject>

#include <memory>

namespace Platform {

namespace Private {
class SensorsImplBase;
}

// The device's sensors as the back end needs them: the proximity sensor,
// which phones use to darken the screen at the ear. Here it runs over Qt
// Sensors; on a device without such a sensor switching it on does nothing.
class Sensors : public QObject
{
    Q_OBJECT

public:
    explicit Sensors(QObject *parent = nullptr);
    // Over another implementation; null for none, which does nothing.
    Sensors(std::unique_ptr<Private::SensorsImplBase> impl, QObject *parent = nullptr);
    ~Sensors() override;

    void enableProximity(bool enable);

private:
    std::unique_ptr<Private::SensorsImplBase> m_impl;
};

} // namespace Platform
