/*
 * Checks that the program's types are reachable from QML and from the metatype system under the
 * names that pages and queued signals use. initTestCase runs every queued registration once before
 * any slot, so later slots see the full set. The create helper compiles a snippet in a given
 * engine. Data rows pin each name's module and version, a property or enum value, or the reason an
 * uncreatable type gives. Other slots cover contact-identity text conversion, singletons shared
 * across engines and metatype lookup by alias. cleanupTestCase stops the interactor's worker
 * thread.
 */
#include "abstractcontact.h"
#include "callsignalsobserver.h"
#include "contactidentity.h"
#include "contactworkplace.h"
#include "interactorowner.h"
#include "numbercodesregions.h"
#include "phonestateobserver.h"
#include "pushtoken.h"
#include "typeregistratorprocessor.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// registerQmlTypes runs as a start-up routine of the application object; the
// registrations queued by static registrars run as main() runs them.
class TestQmlRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesAreUsableFromQml_data();
    void namesAreUsableFromQml();
    void uncreatableTypesSayWhy_data();
    void uncreatableTypesSayWhy();
    void identityTextRoundTrip_data();
    void identityTextRoundTrip();
    void singletonIsOneObject_data();
    void singletonIsOneObject();
    void valueTypesHaveTheirNames_data();
    void valueTypesHaveTheirNames();
    void addressBookTypesHaveTheirNames();

private:
    // Returns null when the snippet fails to compile or to create. When error is given, it
    // receives the engine's error text, which is empty on success.
    std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &source, QString *error = nullptr);
};

void TestQmlRegistration::initTestCase()
{
    // RegisterAllTypes runs the queued registrations. This must happen before any engine compiles
    // a snippet, or the imports below fail to resolve. destroy() then releases the processor once
    // its queue has been run.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

// View models and the phone-state singleton subscribe through the
// interactor, whose worker thread must end before the program does.
void TestQmlRegistration::cleanupTestCase()
{
    // The thread is stopped only if the owner was ever created. stopWorkerThread gets ten seconds
    // and must report success, or the run fails.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

std::unique_ptr<QObject> TestQmlRegistration::create(QQmlEngine &engine, const QByteArray &source,
                                                     QString *error)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/probe.qml")));
    // The returned unique_ptr owns the top-level object. Callers declare the engine first, so the
    // object is destroyed before its engine.
    std::unique_ptr<QObject> object(component.create());
    if (error)
        *error = component.errorString();
    return object;
}

void TestQmlRegistration::namesAreUsableFromQml_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QVariant>("expected");

    // Builds a QtObject whose probe property is bound to an expression under the given import. It
    // serves names that are only enums or singletons and need no instance of their own.
    const auto probe = [](const char *imports, const char *value) {
        return QByteArray("import QtQml 2.15\n") + imports + "\nQtObject { property var probe: " + value
            + " }";
    };
    // Rows that instantiate the type itself also prove it can be created from QML; the probe reads
    // a property's initial value.
    QTest::newRow("TrayIcon") << QByteArray("import Zel.ViewModel.Utility 3.0\n"
                                            "TrayIcon { property var probe: isSystemTrayAvailable }")
                              << QVariant(false);
    QTest::newRow("CurrentAccount") << QByteArray("import Zel.ViewModel.Utility 3.0\n"
                                                  "CurrentAccount { property var probe: avatarUpdating }")
                                    << QVariant(false);
    // Enum rows pin the value QML sees, so changing the enumerator's value in C++ fails the row.
    QTest::newRow("ConnectionStates")
        << QByteArray("import Zel.Model 3.0\n"
                      "ConnectionStates { property var probe: ConnectionStates.Connected }")
        << QVariant(15);
    QTest::newRow("PhoneActivationObserver enum")
        << probe("import Zel.Model 3.0", "PhoneActivationObserver.ActivationFakeLocationDetectedState")
        << QVariant(9);
    QTest::newRow("PhoneStateObserver")
        << probe("import Zel.ViewModel.Utility 3.0", "PhoneStateObserver.callsEnabled") << QVariant(true);
    // typeof checks that the singleton's member is exposed as a callable function, without calling
    // it.
    QTest::newRow("CallSignalsObserver")
        << probe("import Zel.ViewModel.Utility 3.0", "typeof CallSignalsObserver.isIncomingCall")
        << QVariant(QStringLiteral("function"));
    QTest::newRow("VoiceLine enum") << probe("import Zel.Model 3.0", "VoiceLine.Paused") << QVariant(4);
    QTest::newRow("VoiceLinesModels") << QByteArray(
        "import Zel.Model 3.0\n"
        "VoiceLinesModels { property var probe: allVoiceLinesModel.rowCount() + allVoiceLinesCount }")
                                      << QVariant(0);
    QTest::newRow("ContactKind") << probe("import Zel.Model.Contacts 3.0", "ContactKind.Service")
                                 << QVariant(3);
    QTest::newRow("Contact enum") << probe("import Zel.Model 3.0", "Contact.ProcessEditing") << QVariant(2);
    QTest::newRow("SimpleEventData enum")
        << probe("import Zel.ViewModel 3.0", "SimpleEventData.ApplicationLaunch") << QVariant(19);
    QTest::newRow("AccountController enum")
        << probe("import Zel.Model 3.0", "AccountController.AuthorizedState") << QVariant(2);
    // CallErrors and NotImplementedViewModel only need to be creatable, so their probe is a
    // constant.
    QTest::newRow("CallErrors") << QByteArray("import Zel.Phone 3.0\nCallErrors { property var probe: 0 }")
                                << QVariant(0);
    // A new ApplicationViewModel must start in StateSplash.
    QTest::newRow("ApplicationViewModel") << QByteArray(
        "import Zel.ViewModel 3.0\n"
        "ApplicationViewModel { property var probe: state === ApplicationViewModel.StateSplash }")
                                          << QVariant(true);
    QTest::newRow("MainViewModel") << QByteArray(
        "import Zel.ViewModel 3.0\nMainViewModel { property var probe: isTopLevel }")
                                   << QVariant(false);
    QTest::newRow("SimpleViewModel") << QByteArray(
        "import Zel.ViewModel 3.0\nSimpleViewModel { property var probe: currentLocaleName }")
                                     << QVariant(QString());
    QTest::newRow("NotImplementedViewModel")
        << QByteArray("import Zel.ViewModel 3.0\nNotImplementedViewModel { property var probe: 1 }")
        << QVariant(1);
    // A field with each mask keeps a complete text.
    QTest::newRow("PassportValidator")
        << QByteArray("import QtQuick\nimport Zel.ViewModel.Utility 3.0\n"
                      "TextInput { validator: PassportValidator {} text: '1234 567890'; property var probe: "
                      "acceptableInput }")
        << QVariant(true);
    QTest::newRow("DateValidator") << QByteArray(
        "import QtQuick\nimport Zel.ViewModel.Utility 3.0\n"
        "TextInput { validator: DateValidator {} text: '31.12.2024'; property var probe: "
        "acceptableInput }") << QVariant(true);
    // "01.01.20/" is only Intermediate for the range mask, so acceptableInput is false. It is the
    // same text that fixup leaves alone in the validator tests.
    QTest::newRow("DateRangeValidator")
        << QByteArray("import QtQuick\nimport Zel.ViewModel.Utility 3.0\n"
                      "TextInput { validator: DateRangeValidator {} text: '01.01.20/'; property var probe: "
                      "acceptableInput }")
        << QVariant(false);
    QTest::newRow("RegistrationViewModel") << QByteArray(
        "import Zel.ViewModel 3.0\n"
        "RegistrationViewModel { property var probe: state === RegistrationViewModel.StatePhoneInput "
        "&& RegistrationViewModel.StateRegistationError === 5 }")
                                           << QVariant(true);
    QTest::newRow("BackKeyInterceptor")
        << QByteArray("import Zel.ViewModel.Utility 3.0\nBackKeyInterceptor { property var probe: enabled }")
        << QVariant(false);
    // The formatter module has its own versions. 3.0 offers Formatter with its dateTime child. 1.0
    // exposes MoneyFormatter and BriefNumberFormatter directly, but not DateTimeFormatter.
    // FormatMOnly turns 65 s into "01:05".
    QTest::newRow("Formatter 3.0") << QByteArray(
        "import ZEL.ViewHelpers.Formatters 3.0\n"
        "Formatter { property var probe: dateTime.formatSeconds(65, DateTimeFormatter.FormatMOnly) }")
                                   << QVariant(QStringLiteral("01:05"));
    QTest::newRow("MoneyFormatter 1.0")
        << QByteArray("import ZEL.ViewHelpers.Formatters 1.0\n"
                      "MoneyFormatter { property var probe: MoneyFormatter.FormatAdaptive }")
        << QVariant(1);
    QTest::newRow("BriefNumberFormatter 1.0")
        << QByteArray("import ZEL.ViewHelpers.Formatters 1.0\n"
                      "BriefNumberFormatter { property var probe: format('+7 (495) 1-2') }")
        << QVariant(QStringLiteral("+749512"));
    QTest::newRow("Permissions") << QByteArray("import ZEL.Platform 1.0\nPermissions { property var probe: "
                                               "Permissions.Granted }")
                                 << QVariant(2);
    // Only checks that manufacturer() returns a string, whatever the device reports.
    QTest::newRow("DeviceInfo") << QByteArray("import ZEL.Platform 1.0\nDeviceInfo { property var probe: "
                                              "manufacturer().length >= 0 }")
                                << QVariant(true);
    QTest::newRow("ConnectionErrors")
        << probe("import Zel.Model 3.0", "ConnectionErrors.NoNetworkError") << QVariant(1);
    QTest::newRow("Share") << QByteArray("import ZEL.Platform 1.0\nShare { property var probe: "
                                         "checkMimeTypeView('audio/mpeg') }")
                           << QVariant(true);
    QTest::newRow("FontsStyle singleton")
        << probe("import ZEL.Fonts 1.0", "FontsStyle.iconFamily.length > 0") << QVariant(true);
    QTest::newRow("ContactInfoRequester") << QByteArray(
        "import Zel.ViewModel.Utility 3.0\n"
        "ContactInfoRequester { property var probe: requestPolicy === ContactInfoRequester.RequestNothing"
        " && ContactInfoRequester.RequestAll === 219 && !foundContactIdentityPresented }")
                                          << QVariant(true);
    QTest::newRow("ContactsModel_ref") << QByteArray(
        "import ZEL.ViewModel 1.0\nContactsModel_ref { property var probe: count + rowCount() }")
                                       << QVariant(0);
    QTest::newRow("PhoneNumbersModel")
        << QByteArray("import ZEL.Model 1.0\nPhoneNumbersModel { property var probe: count }") << QVariant(0);
    QTest::newRow("ViewContext enum")
        << probe("import ZEL.ViewHelpers.ViewContext 1.0", "ViewContext.ZListDragItem") << QVariant(3);
    QTest::newRow("ServicePhoneNumber enum")
        << probe("import Zel.Model 3.0", "ServicePhoneNumber.Deleted") << QVariant(4);
    QTest::newRow("RegisterFields") << QByteArray(
        "import Zel.Model 3.0\nRegisterFields { property var probe: RegisterFields.CheckCodeField }")
                                    << QVariant(4);
    QTest::newRow("RecordsHistoryModel") << QByteArray(
        "import Zel.Model 3.0\n"
        "RecordsHistoryModel { property var probe: RecordsHistoryModel.FmcLocation + rowCount() }")
                                         << QVariant(3);
    // The same enum from the usage tracking's own module.
    QTest::newRow("SimpleEventData enum, ZEL.ViewModel")
        << probe("import ZEL.ViewModel 3.0", "SimpleEventData.PaymentClosed") << QVariant(54);
}

// A fresh engine per row keeps snippets from sharing imports or component caches.
void TestQmlRegistration::namesAreUsableFromQml()
{
    QFETCH(QByteArray, source);
    QQmlEngine engine;
    QString error;
    std::unique_ptr<QObject> object = create(engine, source, &error);
    QVERIFY2(object, qPrintable(error));
    QTEST(object->property("probe"), "expected");
}

void TestQmlRegistration::uncreatableTypesSayWhy_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("reason");

    // Creating each of these must fail, and the error must contain the reason text given at
    // registration.
    QTest::newRow("BaseViewModel") << QByteArray("import Zel.ViewModel 3.0\nBaseViewModel {}")
                                   << QStringLiteral("Type ViewModel::Base is uncreatable");
    QTest::newRow("ViewContext") << QByteArray("import ZEL.ViewHelpers.ViewContext 1.0\nViewContext {}")
                                 << QStringLiteral("Type ViewContext is uncreatable");
    QTest::newRow("Account") << QByteArray("import Zel.Model 3.0\nAccount {}")
                             << QStringLiteral("need Account for its subtypes");
    // A name missing from a module version fails with "is not a type" instead of an uncreatable
    // reason.
    QTest::newRow("DateTimeFormatter is not in 1.0")
        << QByteArray("import ZEL.ViewHelpers.Formatters 1.0\nDateTimeFormatter {}")
        << QStringLiteral("DateTimeFormatter is not a type");
    // An empty reason is contained in any error text, so this row only checks that creation fails.
    QTest::newRow("PhoneActivationObserver")
        << QByteArray("import Zel.Model 3.0\nPhoneActivationObserver {}") << QString();
    QTest::newRow("ServicePhoneNumber") << QByteArray("import Zel.Model 3.0\nServicePhoneNumber {}")
                                        << QStringLiteral("ServicePhoneNumber need just use Name enum");
    QTest::newRow("SimpleEventData, Zel.ViewModel")
        << QByteArray("import Zel.ViewModel 3.0\nSimpleEventData {}")
        << QStringLiteral("SimpleEventData need just use Name enum");
    QTest::newRow("SimpleEventData, ZEL.ViewModel")
        << QByteArray("import ZEL.ViewModel 3.0\nSimpleEventData {}")
        << QStringLiteral("SimpleEventData need just use Name enum");
    QTest::newRow("VoiceLine") << QByteArray("import Zel.Model 3.0\nVoiceLine {}")
                               << QStringLiteral(
                                      "Type VoiceLine for VoiceLine::Direction and VoiceLine::State types");
}

void TestQmlRegistration::uncreatableTypesSayWhy()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QString error;
    QVERIFY(!create(engine, source, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestQmlRegistration::identityTextRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("textAgain");

    // Identity text is "kind;id". Kinds 1 to 3 come back with their id and turn into the same text
    // again, even when the id is empty.
    QTest::newRow("workplace") << "2;42" << 2 << "42"
                               << "2;42";
    QTest::newRow("service") << "3;svc" << 3 << "svc"
                             << "3;svc";
    QTest::newRow("regular, empty id") << "1;" << 1 << ""
                                       << "1;";
    QTest::newRow("workplace, empty id") << "2;" << 2 << ""
                                         << "2;";
    // A missing, non-numeric or unknown kind reads as kind 0 but keeps the id. Kind 0 turns into
    // empty text.
    QTest::newRow("no kind") << ";x" << 0 << "x"
                             << "";
    QTest::newRow("kind not a number") << "abc;x" << 0 << "x"
                                       << "";
    QTest::newRow("unknown kind 7") << "7;x" << 0 << "x"
                                    << "";
    QTest::newRow("kind 0") << "0;42" << 0 << "42"
                            << "";
    // Unless there are exactly two parts, the kind is 0 and the id stays empty.
    QTest::newRow("three parts") << "2;a;b" << 0 << ""
                                 << "";
    QTest::newRow("one part") << "42" << 0 << ""
                              << "";
    QTest::newRow("empty") << "" << 0 << ""
                           << "";
}

void TestQmlRegistration::identityTextRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, id);
    // The type must be registered under the name "ContactIdentity", with conversions from and to
    // QString, for this QVariant round trip to work.
    QVERIFY(QMetaType::fromName("ContactIdentity").isValid());
    const QVariant fromText(text);
    QVERIFY(fromText.canConvert<Model::Contacts::Identity>());
    const auto identity = fromText.value<Model::Contacts::Identity>();
    QCOMPARE(int(identity.first), kind);
    QCOMPARE(identity.second, id);
    QTEST(QVariant::fromValue(identity).toString(), "textAgain");
}

void TestQmlRegistration::singletonIsOneObject_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QObject *>("instance");
    // instance() is called while the table is built, so both objects exist before any engine looks
    // them up.
    QTest::newRow("PhoneStateObserver")
        << QByteArray("PhoneStateObserver") << static_cast<QObject *>(PhoneStateObserver::instance());
    QTest::newRow("CallSignalsObserver")
        << QByteArray("CallSignalsObserver") << static_cast<QObject *>(CallSignalsObserver::instance());
}

// Every engine and page reaches the application's one object, which stays
// the application's when an engine goes.
void TestQmlRegistration::singletonIsOneObject()
{
    QFETCH(QByteArray, name);
    QFETCH(QObject *, instance);
    const QByteArray source("import QtQml 2.15\nimport Zel.ViewModel.Utility 3.0\n"
                            "QtObject { property var probe: "
                            + name + " }");
    {
        // Two separate engines must resolve the name to the very pointer taken in the table. The
        // block destroys both engines before the parent check below.
        QQmlEngine first;
        QQmlEngine second;
        std::unique_ptr<QObject> a = create(first, source);
        std::unique_ptr<QObject> b = create(second, source);
        QVERIFY(a && b);
        QCOMPARE(a->property("probe").value<QObject *>(), instance);
        QCOMPARE(b->property("probe").value<QObject *>(), instance);
    }
    QCOMPARE(instance->parent(), QCoreApplication::instance());
}

// Queued signals carry these values by name.
void TestQmlRegistration::valueTypesHaveTheirNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QMetaType>("type");
    // Each name is an alias registered for an existing type, and fromName must give exactly that
    // type. For example, "JsonRpcApi::KovNumberCodesRegions" is a QList of QString pairs.
    QTest::newRow("number kinds") << QByteArray("JsonRpcApi::NumberTypeCode")
                                  << QMetaType::fromType<JsonRpcApi::NumberTypeCode>();
    QTest::newRow("regions") << QByteArray("JsonRpcApi::KovNumberCodesRegions")
                             << QMetaType::fromType<QList<std::pair<QString, QString>>>();
    QTest::newRow("workplace process") << QByteArray("WorkplaceProcessName")
                                       << QMetaType::fromType<Model::Contacts::Workplace::ProcessName>();
    QTest::newRow("push token") << QByteArray("Platform::Push::Token*")
                                << QMetaType::fromType<Platform::Push::Token *>();
}

void TestQmlRegistration::valueTypesHaveTheirNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QMetaType, type);
    QCOMPARE(QMetaType::fromName(name), type);
}

void TestQmlRegistration::addressBookTypesHaveTheirNames()
{
    // Address-book pointer types must resolve both with and without the leading "::". The last
    // compare checks that the prefixed name gives the same type as the C++ type itself.
    for (const char *name : {"Platform::ContactConstSptr", "::Platform::ContactConstSptr",
                             "Platform::ContactsConstSptr", "::Platform::ContactsConstSptr",
                             "Platform::ContactEnumeratorPtr", "::Platform::ContactEnumeratorPtr"})
        QVERIFY2(QMetaType::fromName(name).isValid(), name);
    QCOMPARE(QMetaType::fromName("::Platform::ContactEnumeratorPtr"),
             QMetaType::fromType<Platform::ContactEnumeratorPtr>());
}

// QTEST_MAIN creates the application object before initTestCase runs, which the registrations and
// the singleton parent check rely on.
QTEST_MAIN(TestQmlRegistration)
#include "tst_qmlregistration.moc"
