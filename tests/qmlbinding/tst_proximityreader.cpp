// The proximity reader over its sensor: readings become the close property,
// only changes are announced, and a desktop without a sensor reads false.
#include "proximityreader.h"
#include "proximitysensor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

class tst_ProximityReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutASensorNothingIsClose();
    void readingsBecomeTheProperty();
    void settingFromQmlAndTheNextReading();
    void usableFromQml();
};

void tst_ProximityReader::withoutASensorNothingIsClose()
{
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    QVERIFY(reader.sensor()->isActive());
    QTest::qWait(50);
    QVERIFY(!reader.close());
    QCOMPARE(changed.size(), 0);
}

void tst_ProximityReader::readingsBecomeTheProperty()
{
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    reader.sensor()->report(true);
    reader.sensor()->report(true);
    QVERIFY(reader.close());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    reader.sensor()->report(false);
    QCOMPARE(changed.size(), 2);
    QVERIFY(!reader.close());
}

void tst_ProximityReader::settingFromQmlAndTheNextReading()
{
    ProximityReader reader;
    QSignalSpy changed(&reader, &ProximityReader::closeChanged);
    reader.setClose(true);
    reader.setClose(true);
    QCOMPARE(changed.size(), 1);
    // The sensor still reads false: its next reading says so.
    reader.sensor()->report(false);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
}

void tst_ProximityReader::usableFromQml()
{
    qmlRegisterType<ProximityReader>("Zel.ViewModel.Utility", 3, 0, "ProximityReader");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Zel.ViewModel.Utility 3.0\n"
                      "ProximityReader { property int changes: 0; onCloseChanged: changes++ }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *reader = qobject_cast<ProximityReader *>(object.get());
    reader->sensor()->report(true);
    QCOMPARE(object->property("close").toBool(), true);
    QCOMPARE(object->property("changes").toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_ProximityReader)
#include "tst_proximityreader.moc"
