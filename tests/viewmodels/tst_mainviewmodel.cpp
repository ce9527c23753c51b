/*
 * Drives Main the way its sources do: endCall emits a call's end on the CallSignalsObserver
 * singleton, deep links arrive from the application object or by invoking onDialUrl by name, and
 * interactor errors and account changes are emitted on the facade through ActionQueueTesting, with
 * their effects awaited through QTRY. The poor-quality report waits for a pause after the last
 * call ends. setCallReportTimer gives Main a ManualTimer, so the test sees each pause Main asks
 * for and runs it by hand, while alertTellsTheCall relies on Main's own pause. Each slot builds
 * its own Main, and the interactor's worker thread is stopped once at the end.
 */
#include "../interactor/actionqueuetesting.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "callsignalsobserver.h"
#include "interactorerrors.h"
#include "mainviewmodel.h"
#include "manualtimer.h"
#include "testenvironment.h"
#include "wireframeapplication.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using ViewModel::Main;

namespace {

// Media flags of an ended call, as the engine sets them.
enum MediaFlag {
    IncomingRtcp = 1,
    IncomingRtp = 2,
    OutgoingRtcp = 4,
    OutgoingRtp = 8,
    // AllMedia is 15, all four bits set.
    AllMedia = IncomingRtcp | IncomingRtp | OutgoingRtcp | OutgoingRtp,
    // The call ended without figures (it never connected).
    NoFigures = -1,
};

// One call's end as a test describes it; flags default to all media, so a call given only a number
// and a duration reports good figures.
struct EndedCall
{
    bool incoming = false;
    QString number;
    int durationSeconds = 0;
    int flags = AllMedia;
    float loss = 0;
    quint16 jitterAvg = 0;
    float qualityAvg = 0;
};

// The end of one call as the engine reports it to the GUI thread.
void endCall(const EndedCall &call)
{
    // The call's duration in seconds is passed on, while the other arguments stay empty or false.
    PhoneTerminateParams params(call.durationSeconds, QString(), false, false);
    // NoFigures is -1, which has every bit set, so it must be caught before the masks below;
    // otherwise it would read as all media.
    if (call.flags != NoFigures) {
        PhoneTerminateParams::CallMetrics metrics;
        metrics.incomingRtcp = (call.flags & IncomingRtcp) != 0;
        metrics.incomingRtp = (call.flags & IncomingRtp) != 0;
        metrics.outgoingRtcp = (call.flags & OutgoingRtcp) != 0;
        metrics.outgoingRtp = (call.flags & OutgoingRtp) != 0;
        metrics.loss = call.loss;
        metrics.jitterAvg = call.jitterAvg;
        metrics.qualityAvg = call.qualityAvg;
        params.setCallMetrics(metrics);
    }
    // The call's id is "call-" followed by the number, so "101" gives "call-101"; the third
    // argument is the negation of incoming.
    const CallDescription description(QStringLiteral("call-") + call.number, call.number, !call.incoming,
                                      false, QString(), QString());
    emit CallSignalsObserver::instance()->callTerminated(description, QString(), params);
}

} // namespace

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
    void deepLinksArriveFromTheRouterAndSecondLaunches();
    void permissionErrorsOpenTheirPrompts_data();
    void permissionErrorsOpenTheirPrompts();
    void propertiesAnnounceAsTheyShould();
    void callSeriesEndsInOneReport_data();
    void callSeriesEndsInOneReport();
    void alertTellsTheCall_data();
    void alertTellsTheCall();
    void roleSeparationFollowsTheAccountController();
};

// Every test stops unless TestEnvironment reports that the home directory is isolated.
void tst_MainViewModel::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void tst_MainViewModel::cleanupTestCase()
{
    // The interactor owner is checked first, so the worker thread is stopped only if it was
    // created; the stop waits up to ten seconds and must succeed.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

// Each row pairs a URL with the number expected from it, which is an empty string when the URL is
// not a dial link.
void tst_MainViewModel::dialLinksGiveTheirNumber_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("number");
    QTest::newRow("tel") << "tel:+74951234567"
                         << "+74951234567";
    // Percent-encoding is decoded: %2B becomes "+", and %20 becomes a space.
    QTest::newRow("tel, encoded") << "tel:%2B7%20495%201234567"
                                  << "+7 495 1234567";
    QTest::newRow("callto") << "callto:101"
                            << "101";
    // Two slashes make the number a host: no path, no number.
    QTest::newRow("callto with slashes") << "callto://101"
                                         << "";
    // For sip the whole user@host part is the number.
    QTest::newRow("sip") << "sip:101@pbx.example.test"
                         << "101@pbx.example.test";
    QTest::newRow("fax") << "fax:+74951234567"
                         << "+74951234567";
    QTest::newRow("web page") << "https://example.test/call"
                              << "";
    // Without a scheme, even a plain phone number gives nothing.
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

// The numbers column lists what setNumber tells, and the pages column lists what deeplinkReceived
// tells, one entry per signal.
void tst_MainViewModel::deepLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("pages");

    // A dial link dials its number and opens no page.
    QTest::newRow("tel dials") << "tel:+7123" << QStringList {QStringLiteral("+7123")} << QStringList();
    QTest::newRow("callto dials") << "callto:101" << QStringList {QStringLiteral("101")} << QStringList();
    // The program's own scheme opens the page named by the link's host.
    QTest::newRow("all calls") << "zelbusiness://history-all" << QStringList()
                               << QStringList {QStringLiteral("history-all")};
    QTest::newRow("missed calls") << "zelbusiness://history-missed" << QStringList()
                                  << QStringList {QStringLiteral("history-missed")};
    // A dial link whose host reads like one of the program's own requests
    // dials (nothing) and answers no call.
    QTest::newRow("tel with the answer host")
        << "tel://acceptcall?id=5" << QStringList {QString()} << QStringList();
    // sip with the same host gives nothing at all, unlike tel.
    QTest::newRow("sip with the answer host") << "sip://acceptcall?id=5" << QStringList() << QStringList();
    // Only the program's own scheme opens pages, so https with the same host opens none.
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
    // Only the first argument of each emission is collected, in the order the signals came.
    for (const QList<QVariant> &call : std::as_const(numbers))
        gotNumbers << call.constFirst().toString();
    QStringList gotPages;
    for (const QList<QVariant> &call : std::as_const(pages))
        gotPages << call.constFirst().toString();
    QTEST(gotNumbers, "numbers");
    QTEST(gotPages, "pages");
}

void tst_MainViewModel::deepLinksArriveFromTheRouterAndSecondLaunches()
{
    Main main;
    QSignalSpy numbers(&main, &Main::setNumber);
    QSignalSpy pages(&main, &Main::deeplinkReceived);
    // A deep link sent by the application object reaches Main without any direct call.
    emit WireFrame::Application::instance()->deeplinkReceived(QStringLiteral("zelbusiness://history-all"));
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.constLast().constFirst().toString(), QStringLiteral("history-all"));

    // What a second launch hands over: the program's own link opens its
    // page and dials nothing; a dial link dials.
    QVERIFY(QMetaObject::invokeMethod(&main, "onDialUrl",
                                      Q_ARG(QString, QStringLiteral("zelbusiness://history-missed"))));
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.constLast().constFirst().toString(), QStringLiteral("history-missed"));
    QCOMPARE(numbers.count(), 0);
    QVERIFY(QMetaObject::invokeMethod(&main, "onDialUrl", Q_ARG(QString, QStringLiteral("tel:+7123"))));
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(numbers.constFirst().constFirst().toString(), QStringLiteral("+7123"));
    QCOMPARE(pages.count(), 2);
}

void tst_MainViewModel::permissionErrorsOpenTheirPrompts_data()
{
    QTest::addColumn<Interactor::InteractorErrors>("error");
    // The prompt column holds a signal signature with the "2" prefix that Qt's SIGNAL macro adds,
    // so QSignalSpy can connect by name.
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
    // The error is emitted on the facade, so the prompt may arrive later; QTRY waits up to five
    // seconds for it.
    QVERIFY(ActionQueueTesting::onFacade(
        [error](Interactor::Interactor &facade) { emit facade.errorOccured(error); }));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    // Exactly one of the three prompts fires for each error.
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
    // Setting the quality it already has, 0, still emits a signal: this property is not
    // change-checked.
    main.setConnectionQuality(0);
    QCOMPARE(quality.count(), 1);

    QSignalSpy topLevel(&main, &Main::isTopLevelChanged);
    // isTopLevel is change-checked, so setting true a second time emits nothing.
    QVERIFY(main.setProperty("isTopLevel", true));
    QVERIFY(main.setProperty("isTopLevel", true));
    QCOMPARE(topLevel.count(), 1);

    QSignalSpy version(&main, &Main::newProgramVersionPresented);
    // The version is passed on even when the first argument is empty.
    main.newProgramVersionPresentedSlot(QString(), QStringLiteral("5.25"), QStringLiteral(".deb"));
    QCOMPARE(version.count(), 1);
}

void tst_MainViewModel::callSeriesEndsInOneReport_data()
{
    // Each list holds the media flags of the calls in one series, in the order they end.
    QTest::addColumn<QList<int>>("series");
    // The index of the call the alert tells of; -1 for the rating offer, -2
    // for nothing at all.
    QTest::addColumn<int>("alerted");

    QTest::newRow("a good call") << QList<int> {AllMedia} << -1;
    QTest::newRow("two good calls") << QList<int> {AllMedia, AllMedia} << -1;
    // AllMedia without IncomingRtp is 13: the incoming RTP is missing, so call 0 is told.
    QTest::newRow("first without incoming media") << QList<int> {AllMedia & ~IncomingRtp, AllMedia} << 0;
    QTest::newRow("second without outgoing media") << QList<int> {AllMedia, AllMedia & ~OutgoingRtp} << 1;
    // 5 lacks both RTP flags and 0 lacks all of them; both calls are bad, and the earlier one
    // wins.
    QTest::newRow("both bad: the first is told") << QList<int> {IncomingRtcp | OutgoingRtcp, 0} << 0;
    // A call without figures is skipped, so the later bad call is told.
    QTest::newRow("no figures, then a bad call") << QList<int> {NoFigures, AllMedia & ~IncomingRtp} << 1;
    QTest::newRow("no figures at all") << QList<int> {NoFigures} << -2;
    QTest::newRow("no call") << QList<int>() << -2;
}

void tst_MainViewModel::callSeriesEndsInOneReport()
{
    QFETCH(QList<int>, series);
    QFETCH(int, alerted);
    Main main;
    ManualTimer reportPause;
    // Main's report pause runs on the manual timer, so a deferred report runs only when runNext is
    // called.
    main.setCallReportTimer(reportPause.timer());
    QSignalSpy alerts(&main, &Main::showPoorCallQualityAlert);
    QSignalSpy ratings(&main, &Main::showRateAppScreen);
    for (int index = 0; index < series.size(); ++index)
        endCall({false, QStringLiteral("10%1").arg(index), 30, series.at(index)});
    // The observer may tell the end of the series twice (a call that ends
    // while the report waits): still one report.
    emit CallSignalsObserver::instance()->lastCallEnded();
    emit CallSignalsObserver::instance()->lastCallEnded();
    // Reported once the in-call screen has gone: 1.1 s after the last call.
    QTRY_COMPARE(reportPause.pauses().size(), 2);
    QCOMPARE(reportPause.pauses(), QList<std::chrono::milliseconds>(2, std::chrono::milliseconds(1100)));
    // Nothing is told before a pause has run.
    QCOMPARE(alerts.count() + ratings.count(), 0);

    // Both deferred reports run: the second finds the list empty.
    QVERIFY(reportPause.runNext());
    QVERIFY(reportPause.runNext());
    // An alerted value of 0 or more gives one alert, -1 gives the rating offer, and -2 gives
    // neither.
    QCOMPARE(alerts.count(), alerted >= 0 ? 1 : 0);
    QCOMPARE(ratings.count(), alerted == -1 ? 1 : 0);
    if (alerted >= 0)
        QCOMPARE(alerts.constFirst().constFirst().toJsonObject().value(QStringLiteral("number")).toString(),
                 QStringLiteral("10%1").arg(alerted));

    // The next series starts afresh.
    endCall({true, QStringLiteral("200"), 5, AllMedia & ~OutgoingRtp});
    emit CallSignalsObserver::instance()->lastCallEnded();
    // A single lastCallEnded leaves exactly one pause waiting.
    QTRY_COMPARE(reportPause.waiting(), 1);
    QVERIFY(reportPause.runNext());
    // The new alert is added to those of the first series; an earlier rating offer adds no alert.
    QCOMPARE(alerts.count(), alerted >= 0 ? 2 : 1);
    QCOMPARE(alerts.constLast().constFirst().toJsonObject().value(QStringLiteral("number")).toString(),
             QStringLiteral("200"));
}

void tst_MainViewModel::alertTellsTheCall_data()
{
    // The expected duration is minutes:seconds, with no limit on the minutes.
    QTest::addColumn<int>("durationSeconds");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("incoming");
    QTest::newRow("under a minute") << 59 << "00:59" << false;
    // 754 seconds is 12 minutes and 34 seconds.
    QTest::newRow("minutes") << 754 << "12:34" << true;
    // Over an hour the minutes go on counting: never a time of day.
    QTest::newRow("over an hour") << 3700 << "61:40" << false;
    // 90061 seconds is 1501 × 60 + 1.
    QTest::newRow("over a day") << 90061 << "1501:01" << true;
}

void tst_MainViewModel::alertTellsTheCall()
{
    QFETCH(int, durationSeconds);
    QFETCH(bool, incoming);
    Main main;
    QSignalSpy alerts(&main, &Main::showPoorCallQualityAlert);
    const QDateTime endedAround = QDateTime::currentDateTime();
    // The flags are 1 | 4 | 8, which is 13; the incoming RTP is missing, so this call is alerted,
    // with a loss of 0.257, a jitter of 37 and a quality of 3.5.
    endCall({incoming, QStringLiteral("+74951234567"), durationSeconds,
             IncomingRtcp | OutgoingRtcp | OutgoingRtp, 0.257f, 37, 3.5f});
    emit CallSignalsObserver::instance()->lastCallEnded();
    // No manual timer is set here, so Main's own pause runs, and the test waits up to five seconds
    // for it.
    QTRY_COMPARE_WITH_TIMEOUT(alerts.count(), 1, 5000);

    const QJsonObject data = alerts.constFirst().constFirst().toJsonObject();
    QTEST(data.value(QStringLiteral("duration")).toString(), "duration");
    QCOMPARE(data.value(QStringLiteral("incoming")).toBool(), incoming);
    QCOMPARE(data.value(QStringLiteral("number")).toString(), QStringLiteral("+74951234567"));
    // The start: the end less the duration, to the minute the call ended in
    // (or the next one, should the minute turn meanwhile).
    const QStringList starts {
        endedAround.addSecs(-durationSeconds).toString(QStringLiteral("dd-MM-yyyy hh:mm")),
        endedAround.addSecs(60 - durationSeconds).toString(QStringLiteral("dd-MM-yyyy hh:mm"))};
    // On failure, the message prints the start time that was actually received.
    QVERIFY2(starts.contains(data.value(QStringLiteral("dateTime")).toString()),
             qPrintable(data.value(QStringLiteral("dateTime")).toString()));
    QCOMPARE(data.value(QStringLiteral("avgQuality")).toDouble(), 3.5);
    // A loss of 0.257 is stored as the whole number 25: the percentage 25.7 loses its fraction
    // instead of rounding up to 26.
    QCOMPARE(data.value(QStringLiteral("packetLoss")).toInt(), 25);
    // The average jitter is shown unchanged as the delay.
    QCOMPARE(data.value(QStringLiteral("delay")).toInt(), 37);
    // The four media flags echo the call's own flags, and only the incoming RTP is false.
    QCOMPARE(data.value(QStringLiteral("incomingRtp")).toBool(), false);
    QCOMPARE(data.value(QStringLiteral("incomingRtcp")).toBool(), true);
    QCOMPARE(data.value(QStringLiteral("outgoingRtp")).toBool(), true);
    QCOMPARE(data.value(QStringLiteral("outgoingRtcp")).toBool(), true);
}

// The informer QML reads answers from the worker thread's account
// controller, across threads, for as long as the main view model lives.
void tst_MainViewModel::roleSeparationFollowsTheAccountController()
{
    Main main;
    // The informer is reached through a property, just as the QML reaches it.
    QObject *informator = main.property("roleSeparationInformator").value<QObject *>();
    QVERIFY(informator);
    // Parenting to Main ties the informer's lifetime to the view model.
    QCOMPARE(informator->parent(), &main);
    const auto granted = [informator](const QString &feature) {
        bool answer = false;
        // isGranted is invoked by name, as QML calls it; if the call fails, the answer stays
        // false.
        QMetaObject::invokeMethod(informator, "isGranted", Q_RETURN_ARG(bool, answer),
                                  Q_ARG(QString, feature));
        return answer;
    };
    // Analytics becomes granted once the controller's first answer has arrived, which may take up
    // to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(granted(QStringLiteral("analytics")), 5000);
    QVERIFY(!granted(QStringLiteral("workplaces")));

    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        // A user type of plain user with billing "zel" grants workplaces, but neither payments nor
        // cloud history.
        emit facade.accountController().accountUserTypeChanged(Model::Accounts::Base::USER_TYPE_USER);
        emit facade.accountController().accountBillingChanged(QStringLiteral("zel"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(granted(QStringLiteral("workplaces")), 5000);
    QVERIFY(!granted(QStringLiteral("payments")));
    QVERIFY(!granted(QStringLiteral("cloudhistory")));
}

QTEST_MAIN(tst_MainViewModel)
#include "tst_mainviewmodel.moc"
