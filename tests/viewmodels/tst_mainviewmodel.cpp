#include "../interactor/actionqueuetesting.h"
#include "interactorerrors.h"
#include "mainviewmodel.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTest>

using ViewModel::Main;

// The main window's view model on its own: dial links, deep links, the
// interactor's permission errors and its change-checked properties.
class tst_MainViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dialLinksGiveTheirNumber_data();
    void dialLinksGiveTheirNumber();
    void deepLinks_data();
    void deepLinks();
    void permissionErrorsOpenTheirPrompts_data();
    void permissionErrorsOpenTheirPrompts();
    void propertiesAnnounceAsTheyShould();
};

void tst_MainViewModel::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void tst_MainViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_MainViewModel::dialLinksGiveTheirNumber_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("number");
    QTest::newRow("tel") << "tel:+74951234567"
                         << "+74951234567";
    QTest::newRow("tel, encoded") << "tel:%2B7%20495%201234567"
                                  << "+7 495 1234567";
    QTest::newRow("callto") << "callto:101"
                            << "101";
    // Two slashes make the number a host: no path, no number.
    QTest::newRow("callto with slashes") << "callto://101"
                                         << "";
    QTest::newRow("sip") << "sip:101@pbx.example.test"
                         << "101@pbx.example.test";
    QTest::newRow("fax") << "fax:+74951234567"
                         << "+74951234567";
    QTest::newRow("web page") << "https://example.test/call"
                              << "";
    QTest::newRow("plain number") << "+74951234567"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_MainViewModel::dialLinksGiveTheirNumber()
{
    QFETCH(QString, url);
    QTEST(Main::parseDialUrl(url), "number");
}

void tst_MainViewModel::deepLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("tel dials") << "tel:+7123" << QStringList {QStringLiteral("+7123")} << QStringList();
    QTest::newRow("callto dials") << "callto:101" << QStringList {QStringLiteral("101")} << QStringList();
    QTest::newRow("all calls") << "zelbusiness://history-all" << QStringList()
                               << QStringList {QStringLiteral("history-all")};
    QTest::newRow("missed calls") << "zelbusiness://history-missed" << QStringList()
                                  << QStringList {QStringLiteral("history-missed")};
    // A dial link whose host reads like one of the program's own requests
    // dials (nothing) and answers no call.
    QTest::newRow("tel with the answer host")
        << "tel://acceptcall?id=5" << QStringList {QString()} << QStringList();
    QTest::newRow("sip with the answer host") << "sip://acceptcall?id=5" << QStringList() << QStringList();
    QTest::newRow("other scheme") << "https://history-all" << QStringList() << QStringList();
}

void tst_MainViewModel::deepLinks()
{
    QFETCH(QString, link);
    Main main;
    QSignalSpy numbers(&main, &Main::setNumber);
    QSignalSpy pages(&main, &Main::deeplinkReceived);
    main.onDeeplinkReceived(link);
    QStringList gotNumbers;
    for (const QList<QVariant> &call : std::as_const(numbers))
        gotNumbers << call.constFirst().toString();
    QStringList gotPages;
    for (const QList<QVariant> &call : std::as_const(pages))
        gotPages << call.constFirst().toString();
    QTEST(gotNumbers, "numbers");
    QTEST(gotPages, "pages");
}

void tst_MainViewModel::permissionErrorsOpenTheirPrompts_data()
{
    QTest::addColumn<Interactor::InteractorErrors>("error");
    QTest::addColumn<QByteArray>("prompt");
    QTest::newRow("microphone refused")
        << Interactor::InteractorErrors::MicrophoneAccessDenied << QByteArray("2showMicrophoneAccess()");
    QTest::newRow("geolocation refused")
        << Interactor::InteractorErrors::GeoLocationAccessDenied << QByteArray("2showGeoLocationAccess()");
    QTest::newRow("no microphone") << Interactor::InteractorErrors::NoAudioCaptureDevice
                                   << QByteArray("2showNoMicrophoneAlert()");
}

void tst_MainViewModel::permissionErrorsOpenTheirPrompts()
{
    QFETCH(Interactor::InteractorErrors, error);
    QFETCH(QByteArray, prompt);
    Main main;
    QSignalSpy spy(&main, prompt.constData());
    QSignalSpy microphone(&main, &Main::showMicrophoneAccess);
    QSignalSpy geolocation(&main, &Main::showGeoLocationAccess);
    QSignalSpy noMicrophone(&main, &Main::showNoMicrophoneAlert);
    // The subscription is made before the error is raised.
    QVERIFY(ActionQueueTesting::drainQueue());
    QVERIFY(ActionQueueTesting::onFacade(
        [error](Interactor::Interactor &facade) { emit facade.errorOccured(error); }));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    QCOMPARE(microphone.count() + geolocation.count() + noMicrophone.count(), 1);
}

void tst_MainViewModel::propertiesAnnounceAsTheyShould()
{
    Main main;
    QCOMPARE(main.accountConnectionState(), ConnectionStates::Undefined);
    QCOMPARE(main.connectionQuality(), 0);
    // Not started from a link.
    QCOMPARE(main.numberToDial(), QString());

    QSignalSpy quality(&main, &Main::connectionQualityChanged);
    main.setConnectionQuality(0);
    QCOMPARE(quality.count(), 1);

    QSignalSpy topLevel(&main, &Main::isTopLevelChanged);
    QVERIFY(main.setProperty("isTopLevel", true));
    QVERIFY(main.setProperty("isTopLevel", true));
    QCOMPARE(topLevel.count(), 1);

    QSignalSpy version(&main, &Main::newProgramVersionPresented);
    main.newProgramVersionPresentedSlot(QString(), QStringLiteral("5.25"), QStringLiteral(".deb"));
    QCOMPARE(version.count(), 1);
}

QTEST_MAIN(tst_MainViewModel)
#include "tst_mainviewmodel.moc"
