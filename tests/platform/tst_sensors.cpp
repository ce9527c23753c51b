// The sensors facade over Qt Sensors: switching the proximity sensor on and
// off reaches the device's sensor, and a device without one is left alone.
#include "fakeproximitysensor.h"
#include "qtsensorsimpl.h"
#include "sensors.h"
#include "sensorsimplbase.h"

#include <QTest>

class tst_Sensors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proximityFollowsTheSwitch()
    {
        FakeProximitySensor device;
        Platform::Sensors sensors;
        sensors.enableProximity(true);
        QCOMPARE(device.startedSensors(), 1);
        QVERIFY(device.report(true));
        // Off and at once on again: on.
        sensors.enableProximity(false);
        sensors.enableProximity(true);
        QCOMPARE(device.startedSensors(), 1);
        sensors.enableProximity(false);
        QCOMPARE(device.startedSensors(), 0);
        QVERIFY(!device.report(true));
        sensors.enableProximity(true);
        QCOMPARE(device.startedSensors(), 1);
    }

    void offRightAfterOnStaysOff()
    {
        FakeProximitySensor device;
        Platform::Sensors sensors;
        sensors.enableProximity(true);
        sensors.enableProximity(false);
        QTest::qWait(50);
        QCOMPARE(device.startedSensors(), 0);
    }

    void aDeviceWithoutTheSensorStaysOff()
    {
        Platform::Private::QtSensorsImpl sensors;
        // Switching off what was never on loads no sensor back end.
        sensors.enableProximity(false);
        QVERIFY(!sensors.proximitySensor());
        sensors.enableProximity(true);
        QVERIFY(sensors.proximitySensor());
        QVERIFY(!sensors.proximitySensor()->isActive());
        sensors.enableProximity(false);
        QVERIFY(!sensors.proximitySensor()->isActive());
    }

    void withoutAnImplementationNothingHappens()
    {
        FakeProximitySensor device;
        Platform::Sensors sensors {std::unique_ptr<Platform::Private::SensorsImplBase>()};
        sensors.enableProximity(true);
        QCOMPARE(device.startedSensors(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Sensors)
#include "tst_sensors.moc"
