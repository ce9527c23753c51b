#include "contactidentity.h"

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
};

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
