// The proximity reader over Qt Sensors: the device's readings become the
// close property, only changes are announced, and a device without a
// proximity sensor reads false.
#include "fakeproximitysensor.h"
#include "proximityreader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

// Upper bound for the QTRY waits on the sensor start, which happens only once the event loop has
// run.
constexpr int kTimeoutMs = 5000;

} // namespace

class tst_ProximityReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutASensorNothingIsClose();
    void theSensorRunsForTheReadersLife();
    void readingsBecomeTheProperty();
    void settingFromQmlAndTheNextReading();
    void usableFromQml();
};

void tst_ProximityReader::withoutASensorNothingIsClose()
{
    // No FakeProximitySensor exists here, so the reader finds no sensor. After 50 ms of event
    // processing, close stays false and nothing has been announced.
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    QTest::qWait(50);
    QVERIFY(!reader.close());
    QCOMPARE(changed.size(), 0);
}

void tst_ProximityReader::theSensorRunsForTheReadersLife()
{
    FakeProximitySensor device;
    {
        ProximityReader reader;
        // The sensor starts once the event loop runs.
        QTRY_COMPARE_WITH_TIMEOUT(device.startedSensors(), 1, kTimeoutMs);
    }
    // Leaving the inner scope destroys the reader, which must stop its sensor, so the count of
    // started sensors drops back to 0.
    QCOMPARE(device.startedSensors(), 0);
}

void tst_ProximityReader::readingsBecomeTheProperty()
{
    FakeProximitySensor device;
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    QTRY_COMPARE_WITH_TIMEOUT(device.startedSensors(), 1, kTimeoutMs);
    // Two equal readings are announced once: the second true changes nothing, so the spy holds one
    // signal carrying true.
    QVERIFY(device.report(true));
    QVERIFY(device.report(true));
    QVERIFY(reader.close());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QVERIFY(device.report(false));
    QCOMPARE(changed.size(), 2);
    QVERIFY(!reader.close());
}

void tst_ProximityReader::settingFromQmlAndTheNextReading()
{
    FakeProximitySensor device;
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    // setClose also announces only a change. The sensor's next reading then overrides the value
    // that was set, so a false reading emits a second signal.
    reader.setClose(true);
    reader.setClose(true);
    QCOMPARE(changed.size(), 1);
    // The sensor still reads false: its next reading says so.
    QTRY_COMPARE_WITH_TIMEOUT(device.startedSensors(), 1, kTimeoutMs);
    QVERIFY(device.report(false));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
}

void tst_ProximityReader::usableFromQml()
{
    FakeProximitySensor device;
    // The registration lets the snippet import the type. One true reading must reach QML both as
    // the close property and as one onCloseChanged call.
    qmlRegisterType<ProximityReader>("Zel.ViewModel.Utility", 3, 0, "ProximityReader");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Zel.ViewModel.Utility 3.0\n"
                      "ProximityReader { property int changes: 0; onCloseChanged: changes++ }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(device.startedSensors(), 1, kTimeoutMs);
    QVERIFY(device.report(true));
    QCOMPARE(object->property("close").toBool(), true);
    QCOMPARE(object->property("changes").toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_ProximityReader)
#include "tst_proximityreader.moc"
