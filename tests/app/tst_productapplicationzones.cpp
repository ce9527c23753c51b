/*
 * Checks ProductApplicationZones against a test zones resource and against the product's own
 * zones. Each case builds a fresh instance, selects a zone id with setCurrentZoneId, and reads
 * back the current id, whether the zone has values, and single keys through
 * zoneValueForKeyPresented, getZoneValueForKey or lookup. The expectations cover how a zone's own
 * values combine with its template's, and that unknown or differently cased ids keep the previous
 * selection. They also cover that an unreadable file leaves an empty zone list with a warning, and
 * that readers on other threads see one whole zone while the main thread keeps switching.
 */
#include "productapplicationzones.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// Test resource with nine zone entries, the count nothingSelectedAtFirst expects; the ids used
// below, such as plain, templated and twice, come from it.
const QString kTestZones = QStringLiteral(":/testdata/zones.json");
}

class TestProductApplicationZones : public QObject
{
    Q_OBJECT

private slots:
    void nothingSelectedAtFirst();
    void resolvesZone_data();
    void resolvesZone();
    void unknownAndCaseDifferentIdsChangeNothing();
    void unreadableResources_data();
    void unreadableResources();
    void productZones();
    void switchWhileOtherThreadsRead();
};

void TestProductApplicationZones::nothingSelectedAtFirst()
{
    ProductApplicationZones zones(kTestZones);
    QCOMPARE(zones.getCurrentZoneId(), QString());
    // Null, not merely empty: a fresh instance has no id at all.
    QVERIFY(zones.getCurrentZoneId().isNull());
    QVERIFY(!zones.zoneValueForKeyPresented(QStringLiteral("phoneApiUrl")));
    QVERIFY(!zones.zoneHasValues());
    // zones() lists every entry of the resource, whether selected or not.
    QCOMPARE(zones.zones().size(), 9);
}

void TestProductApplicationZones::resolvesZone_data()
{
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<QVariantMap>("values");

    QTest::newRow("own values only") << QStringLiteral(
        "plain") << QVariantMap {{QStringLiteral("phoneApiUrl"), QStringLiteral("https://plain.invalid")}};
    // Expected map: phoneApiUrl comes from the zone itself, while developerMode and sipDomain come
    // from its template, so own keys override and the rest are inherited.
    QTest::newRow("own values replace the template's")
        << QStringLiteral("templated")
        << QVariantMap {{QStringLiteral("developerMode"), true},
                        {QStringLiteral("phoneApiUrl"), QStringLiteral("https://own.invalid")},
                        {QStringLiteral("sipDomain"), QStringLiteral("template.invalid")},
                        {QStringLiteral("apiLocation"), QStringLiteral("itl")}};
    // A template that cannot be found still leaves the zone's own apiLocation.
    QTest::newRow("missing template") << QStringLiteral("missing-template")
                                      << QVariantMap {{QStringLiteral("apiLocation"), QStringLiteral("zel")}};
    QTest::newRow("template only")
        << QStringLiteral("template-only")
        << QVariantMap {{QStringLiteral("developerMode"), true},
                        {QStringLiteral("phoneApiUrl"), QStringLiteral("https://from-template.invalid")},
                        {QStringLiteral("sipDomain"), QStringLiteral("template.invalid")}};
    // The resource holds this id twice, and only the first entry's values are expected.
    QTest::newRow("first duplicate wins")
        << QStringLiteral("twice") << QVariantMap {{QStringLiteral("apiLocation"), QStringLiteral("first")}};
    // An empty map means zoneHasValues must be false and every key absent.
    QTest::newRow("empty zone") << QStringLiteral("empty") << QVariantMap {};
}

void TestProductApplicationZones::resolvesZone()
{
    QFETCH(QString, zoneId);
    QFETCH(QVariantMap, values);

    ProductApplicationZones zones(kTestZones);
    // Values of a previous zone never leak into the next one.
    zones.setCurrentZoneId(QStringLiteral("templated"));
    // Example: templated sets developerMode, so after switching to plain, developerMode must read
    // as absent and invalid.
    zones.setCurrentZoneId(zoneId);

    QCOMPARE(zones.getCurrentZoneId(), zoneId);
    QCOMPARE(zones.zoneHasValues(), !values.isEmpty());
    for (const QString &key :
         {QStringLiteral("phoneApiUrl"), QStringLiteral("apiLocation"), QStringLiteral("developerMode"),
          QStringLiteral("sipDomain"), QStringLiteral("ownerKey")}) {
        QCOMPARE(zones.zoneValueForKeyPresented(key), values.contains(key));
        // values.value(key) is an invalid QVariant for keys the row lacks, such as ownerKey in
        // every row, so absent keys must come back invalid.
        QCOMPARE(zones.getZoneValueForKey(key), values.value(key));
    }
    if (values.contains(QStringLiteral("developerMode")))
        QCOMPARE(zones.getZoneValueForKey(QStringLiteral("developerMode")).typeId(), QMetaType::Bool);
}

void TestProductApplicationZones::unknownAndCaseDifferentIdsChangeNothing()
{
    ProductApplicationZones zones(kTestZones);
    zones.setCurrentZoneId(QStringLiteral("plain"));
    // Ids that differ only in case, are unknown, are null, or name something that is not a zone;
    // each must leave plain selected with its value.
    for (const QString &id : {QStringLiteral("PLAIN"), QStringLiteral("Templated"), QStringLiteral("nowhere"),
                              QString(), QStringLiteral("not an object")}) {
        zones.setCurrentZoneId(id);
        QCOMPARE(zones.getCurrentZoneId(), QStringLiteral("plain"));
        QCOMPARE(zones.getZoneValueForKey(QStringLiteral("phoneApiUrl")).toString(),
                 QStringLiteral("https://plain.invalid"));
    }
}

void TestProductApplicationZones::unreadableResources_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    // Empty content means no file is written, so the path does not exist.
    QTest::newRow("missing") << QByteArray() << QStringLiteral(" not found!");
    // Truncated JSON, so parsing fails.
    QTest::newRow("malformed") << QByteArray("{\"zones\": [") << QStringLiteral("parse failed with error = ");
}

void TestProductApplicationZones::unreadableResources()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.json"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The warning is expected from the constructor, and QtTest also fails the case if it never
    // appears.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^ProductApplicationZones::ProductApplicationZones\\(\\).*")
                           + QRegularExpression::escape(warning)));
    ProductApplicationZones zones(path);
    QVERIFY(zones.zones().isEmpty());
    // With no zones loaded, selecting any id leaves the current id null.
    zones.setCurrentZoneId(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    QCOMPARE(zones.getCurrentZoneId(), QString());
}

void TestProductApplicationZones::productZones()
{
    ProductApplicationZones zones;
    // The default constructor loads the product's zones: six of them, in this order.
    QCOMPARE(zones.zones().size(), 6);
    const QStringList names {QStringLiteral("default"),      QStringLiteral("zel prod"),
                             QStringLiteral("itl prod"),     QStringLiteral("itl stage1"),
                             QStringLiteral("itl zel stg2"), QStringLiteral("itl brisal stg2")};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(zones.zones().at(i).toObject().value(ProductApplicationZones::zoneNameKey()).toString(),
                 names.at(i));

    zones.setCurrentZoneId(QStringLiteral("b414b5e5-a1f2-467e-9c94-7df3d72bb703"));
    QVERIFY(zones.zoneHasValues());
    QCOMPARE(zones.getZoneValueForKey(QStringLiteral("apiLocation")).toString(), QStringLiteral("itl"));
    QVERIFY(zones.zoneValueForKeyPresented(QStringLiteral("phoneApiUrl")));
    QCOMPARE(zones.getZoneValueForKey(QStringLiteral("developerMode")), QVariant(true));
    QCOMPARE(zones.getZoneValueForKey(QStringLiteral("JsonRpcDebugging")), QVariant(true));
    QCOMPARE(zones.getZoneValueForKey(QStringLiteral("AppMetricaDevKey")).toString().size(), 36);

    // Accepted as current, so the product zones know this id, yet it resolves to no values.
    zones.setCurrentZoneId(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    QVERIFY(!zones.zoneHasValues());
    QCOMPARE(zones.getCurrentZoneId(), QStringLiteral("00000000-0000-0000-0000-000000000000"));
}

void TestProductApplicationZones::switchWhileOtherThreadsRead()
{
    // Readers must always see the values of one whole zone, never a mix or a
    // container being replaced under them.
    ProductApplicationZones zones(kTestZones);
    zones.setCurrentZoneId(QStringLiteral("plain"));
    std::atomic<bool> stop {false};
    // Atomics, because four reader threads and the main thread all touch these counters.
    std::atomic<int> inconsistent {0};
    std::atomic<int> reads {0};

    QList<QThread *> readers;
    for (int i = 0; i < 4; ++i) {
        readers.append(QThread::create([&] {
            while (!stop) {
                QVariant url;
                // lookup returns presence and value in one call, whereas two separate calls could
                // see different zones.
                const bool present = zones.lookup(QStringLiteral("phoneApiUrl"), &url);
                const QString text = url.toString();
                // Both zones define phoneApiUrl, so an absent key or any text other than their two
                // values counts as a mix.
                if (!present
                    || (text != QLatin1String("https://plain.invalid")
                        && text != QLatin1String("https://own.invalid")))
                    ++inconsistent;
                ++reads;
            }
        }));
        readers.last()->start();
    }
    // 20000 switches, with odd i selecting templated and even i selecting plain, while the readers
    // run.
    for (int i = 0; i < 20000; ++i)
        zones.setCurrentZoneId(i % 2 ? QStringLiteral("templated") : QStringLiteral("plain"));
    // Readers check stop on each loop, so they end and wait() can return.
    stop = true;
    for (QThread *reader : std::as_const(readers)) {
        QVERIFY(reader->wait(10000));
        delete reader;
    }
    // Proves the readers ran at all, so that zero inconsistencies means something.
    QVERIFY(reads > 0);
    QCOMPARE(inconsistent.load(), 0);
}

QTEST_GUILESS_MAIN(TestProductApplicationZones)
#include "tst_productapplicationzones.moc"
