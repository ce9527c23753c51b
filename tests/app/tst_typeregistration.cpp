/*
 * Checks the queue of type registrations that TypeRegistratorProcessor runs. Registrars queue
 * entries through TypeProcessor::AddTypeToRegistration, the file-scope ones before main().
 * RegisterAllTypes runs the queued entries in order, and destroy discards the processor, after
 * which instance() starts with an empty queue. The cases check metatype and QML registration
 * results, that entries queued during a pass wait for the next pass, and that a QML singleton with
 * a relative URL is refused.
 */
#include "productapplicationsettings.h"
#include "typeprocessor.h"
#include "typeregistrars.h"
#include "typeregistratoriface.h"
#include "typeregistratorprocessor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace {

// Plain value type that the file-scope registrar makes known under the name Sample.
struct Sample
{
    int value = 0;
};

// Queued by a file-scope registrar before main(), as the program's own types are.
const TypeRegistrar<Sample> s_sampleRegistrar("Sample");

class RecordingRegistration : public TypeRegistratorIface
{
public:
    // log is not owned and must outlive every registration queued with it.
    RecordingRegistration(QStringList *log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    { }
    void RegisterType() override
    {
        m_log->append(m_name);
        // Queued during the pass: must wait for a later pass.
        if (m_name == QLatin1String("queues-more"))
            TypeProcessor::AddTypeToRegistration(
                QSharedPointer<RecordingRegistration>::create(m_log, QStringLiteral("late")));
    }

private:
    QStringList *m_log;
    QString m_name;
};

} // namespace

class TestTypeRegistration : public QObject
{
    Q_OBJECT

private slots:
    void staticRegistrarsQueueBeforeMain();
    void runsInQueueOrderAndIgnoresLateAdditions();
    void destroyTwiceAndEmptyQueue();
    void singletonNeedsAbsoluteUrl();
};

void TestTypeRegistration::staticRegistrarsQueueBeforeMain()
{
    // Before the pass the name is unknown, and at least two registrars are already queued: this
    // file's and the product settings'.
    QVERIFY(!QMetaType::fromName("Sample").isValid());
    QVERIFY(TypeRegistratorProcessor::instance()->pendingCount() >= 2);

    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // Drops the processor so that later cases start from an empty queue.
    TypeRegistratorProcessor::destroy();

    const QMetaType sampleType = QMetaType::fromName("Sample");
    QVERIFY(sampleType.isValid());
    QCOMPARE(sampleType, QMetaType::fromType<Sample>());
    // A value round-trips through QVariant under the registered type.
    const QVariant variant = QVariant::fromValue(Sample {42});
    QCOMPARE(variant.metaType(), sampleType);
    QCOMPARE(variant.value<Sample>().value, 42);

    // The product settings' own registrar made it known to QML.
    QVERIFY(qmlTypeId("ZEL.ViewHelpers.ProductApplicationSettings", 1, 1, "ProductApplicationSettings") >= 0);
}

void TestTypeRegistration::runsInQueueOrderAndIgnoresLateAdditions()
{
    QStringList log;
    for (const char *name : {"first", "queues-more", "third"})
        TypeProcessor::AddTypeToRegistration(
            QSharedPointer<RecordingRegistration>::create(&log, QString::fromLatin1(name)));

    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // late is missing because it was queued while this pass ran.
    QCOMPARE(log,
             QStringList({QStringLiteral("first"), QStringLiteral("queues-more"), QStringLiteral("third")}));

    // The late one runs on the next pass, after those already queued (again).
    log.clear();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QCOMPARE(log.last(), QStringLiteral("late"));
    TypeRegistratorProcessor::destroy();
}

void TestTypeRegistration::destroyTwiceAndEmptyQueue()
{
    // A second destroy with nothing left is harmless, and instance() then gives an empty queue.
    TypeRegistratorProcessor::destroy();
    TypeRegistratorProcessor::destroy();
    QCOMPARE(TypeRegistratorProcessor::instance()->pendingCount(), 0);
    // Running an empty queue is allowed.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void TestTypeRegistration::singletonNeedsAbsoluteUrl()
{
    // A relative URL is refused with the warning below and never registered, so its type id is -1.
    TypeProcessor::AddTypeToRegistration(QSharedPointer<QmlSingletoneTypeRegistratorWrapper>::create(
        "Palette.qml", "Zel.Test.Relative", 1, 0, "Palette"));
    TypeProcessor::AddTypeToRegistration(QSharedPointer<QmlSingletoneTypeRegistratorWrapper>::create(
        "qrc:///testdata/Palette.qml", "Zel.Test.Absolute", 1, 0, "Palette"));

    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("qmlRegisterSingletonType requires absolute URLs\\.")));
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    QCOMPARE(qmlTypeId("Zel.Test.Relative", 1, 0, "Palette"), -1);
    QVERIFY(qmlTypeId("Zel.Test.Absolute", 1, 0, "Palette") >= 0);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Imports the absolute module and reads Palette.accent, where teal is the value expected from
    // testdata/Palette.qml.
    component.setData(
        "import QtQml\nimport Zel.Test.Absolute 1.0\nQtObject { property string accent: Palette.accent }",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("accent").toString(), QStringLiteral("teal"));
}

QTEST_GUILESS_MAIN(TestTypeRegistration)
#include "tst_typeregistration.moc"
