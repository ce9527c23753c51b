/*
 * Checks type registration for the engine: RegisterTypes only queues registrations, and types
 * become known by name once TypeRegistratorProcessor runs its queue. initTestCase does that once,
 * so every later slot sees the registered types. The other slots look types up by name and convert
 * a codec priority container through QVariant. The last slot loads QML against ZEL.ViewModel to
 * check that CallStatus's enum can be read while creating a CallStatus fails.
 */
#include "callstatuspair.h"
#include "phonecontainers.h"
#include "registertypes.h"
#include "transport.h"
#include "typeregistratorprocessor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

class TestRegisterTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metaTypesKnownByName_data();
    void metaTypesKnownByName();
    void codecPrioritiesReadAsMap();
    void callStatusReadableButNotCreatableInQml();
};

void TestRegisterTypes::initTestCase()
{
    // Nothing is registered until main runs the queue.
    QVERIFY(!QMetaType::fromName("CallStatusContainer").isValid());
    Zadedodev::RegisterTypes();
    // Still unknown after RegisterTypes: registration waits for the processor's RegisterAllTypes.
    QVERIFY(!QMetaType::fromName("CallStatusContainer").isValid());
    // Runs the queued registrations, then drops the processor singleton; the later slots rely on
    // the registrations outliving the destroyed processor.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void TestRegisterTypes::metaTypesKnownByName_data()
{
    QTest::addColumn<QByteArray>("name");
    // One row per name, tagged with the name itself, so a failure names the type that
    // QMetaType::fromName could not find.
    for (const char *name :
         {"CodecPriorityContainer", "CallStatusPair", "CallStatusContainer", "CallErrors::TYPE",
          "CallDescription", "ActivationErrors::TYPE", "ActivationStatus", "PhoneThreadError",
          "PhoneTerminateParams", "MessageDescriber", "Transport", "PhoneNumberString",
          "Zadedodev::NoiseSuppressionMode", "CallStatistics"})
        QTest::newRow(name) << QByteArray(name);
}

void TestRegisterTypes::metaTypesKnownByName()
{
    QFETCH(QByteArray, name);
    QVERIFY(QMetaType::fromName(name).isValid());
}

void TestRegisterTypes::codecPrioritiesReadAsMap()
{
    // The container name resolves to the very meta type of QList<CallStatusPair>, so both
    // spellings are one type.
    QCOMPARE(QMetaType::fromName("CallStatusContainer"), QMetaType::fromType<QList<CallStatusPair>>());
    const PhoneContainers::CodecPriorityContainer priorities {{QStringLiteral("opus"), 1},
                                                              {QStringLiteral("PCMU"), 2}};
    const QVariant variant = QVariant::fromValue(priorities);
    QCOMPARE(variant.metaType(), QMetaType::fromName("CodecPriorityContainer"));
    // The container must convert to a QVariantHash, which lets code read priorities as a
    // key-to-value map; PCMU's priority 2 is read back as an int.
    QVERIFY(variant.canConvert<QVariantHash>());
    QCOMPARE(variant.value<QVariantHash>().value(QStringLiteral("PCMU")).toInt(), 2);

    // The constructor arguments only build some value; the check is that its variant carries the
    // meta type registered under the name Transport.
    const QVariant transport = QVariant::fromValue(Transport(5060, 0, 0, true));
    QCOMPARE(transport.metaType(), QMetaType::fromName("Transport"));
}

void TestRegisterTypes::callStatusReadableButNotCreatableInQml()
{
    QQmlEngine engine;
    QQmlComponent reading(&engine);
    // The component reads CallStatus.OUT_TRYING as an enum value through the module import; the
    // test expects it to be 2.
    reading.setData("import QtQml 2.15\nimport ZEL.ViewModel 1.0\nQtObject { property int trying: "
                    "CallStatus.OUT_TRYING }",
                    QUrl());
    std::unique_ptr<QObject> object(reading.create());
    QVERIFY2(object, qPrintable(reading.errorString()));
    QCOMPARE(object->property("trying").toInt(), 2);

    QQmlComponent creating(&engine);
    // Instantiating CallStatus must fail: create returns null, and the error string carries the
    // type's uncreatable reason, checked by a fragment of its text.
    creating.setData("import QtQml 2.15\nimport ZEL.ViewModel 1.0\nCallStatus {}", QUrl());
    std::unique_ptr<QObject> status(creating.create());
    QVERIFY(!status);
    QVERIFY2(creating.errorString().contains(
                 QLatin1String("For checking active calls statuses in desktop line view")),
             qPrintable(creating.errorString()));
}

QTEST_GUILESS_MAIN(TestRegisterTypes)
#include "tst_registertypes.moc"
