#pragma once

#include <QObject>

#include <memory>

class QProximitySensor;

// Lets a page react when something comes close to the device: the close
// value of the proximity sensor, which is active for the reader's whole
// life. Without a sensor (most desktops) no reading arrives and close stays
// false unless set.
class ProximityReader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool close READ close WRITE setClose NOTIFY closeChanged)

public:
    explicit ProximityReader(QObject *parent = nullptr);
    ~ProximityReader() override;

    bool close() const { return m_close; }
    void setClose(bool close);

Q_SIGNALS:
    void closeChanged(bool close);

private:
    void readingChanged();

    bool m_close = false;
    std::unique_ptr<QProximitySensor> m_sensor;
};
