#include "contactidentity.h"
#include "interactorowner.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// registerQmlTypes runs as a start-up routine of the application object, so
// the types exist here without any call.
class TestQmlRegistration : public QObject
{
    Q_OBJECT

private slots:
    void typesAreCreatableFromQml_data();
    void typesAreCreatableFromQml();
    void identityConvertsToText();
    void cleanupTestCase();
};

// The phone-state singleton subscribes through the interactor, whose worker
// thread must end before the program does.
void TestQmlRegistration::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void TestQmlRegistration::typesAreCreatableFromQml_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("TrayIcon") << QByteArray("import Zel.ViewModel.Utility 3.0\n"
                                            "TrayIcon { property var probe: isSystemTrayAvailable }")
                              << QVariant(false);
    QTest::newRow("ConnectionStates")
        << QByteArray("import Zel.Model 3.0\n"
                      "ConnectionStates { property var probe: ConnectionStates.Connected }")
        << QVariant(15);
    QTest::newRow("PhoneActivationObserver") << QByteArray(
        "import QtQml 2.15\nimport Zel.Model 3.0\n"
        "QtObject { property var probe: PhoneActivationObserver.ActivationFakeLocationDetectedState }")
                                             << QVariant(9);
    QTest::newRow("PhoneStateObserver")
        << QByteArray("import QtQml 2.15\nimport Zel.ViewModel.Utility 3.0\n"
                      "QtObject { property var probe: PhoneStateObserver.callsEnabled }")
        << QVariant(true);
}

void TestQmlRegistration::typesAreCreatableFromQml()
{
    QFETCH(QByteArray, source);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/probe.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QTEST(object->property("probe"), "expected");
}

void TestQmlRegistration::identityConvertsToText()
{
    const QMetaType identityType = QMetaType::fromName("ContactIdentity");
    QVERIFY(identityType.isValid());
    const QVariant identity = QVariant::fromValue(Model::Contacts::Identity {2, QStringLiteral("77")});
    QCOMPARE(identity.toString(), QStringLiteral("2;77"));
}

QTEST_MAIN(TestQmlRegistration)
#include "tst_qmlregistration.moc"
