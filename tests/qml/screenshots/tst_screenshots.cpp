// Renders the pages in their main states and writes <Page>-<state>.png into
// the screenshots folder, for reviewers to judge the look; with
// ZEL_SCREENSHOT_LANGUAGE=ru_RU the same road runs in Russian and writes
// <Page>-<state>-ru.png. The window is the
// program's own application view over the real back end, walked through the
// road a user takes: the operator stand-in plays the web API and a kamailio
// registrar takes the line. Each picture must show something: a blank or
// one-coloured grab fails.
#include "../../interactor/lineregistration.h"
#include "../../webapi/webapitestsupport.h"
#include "accountcontroller.h"
#include "accountdeactivator.h"
#include "callerrors.h"
#include "contactidentity.h"
#include "databasethreadservice.h"
#include "facadework.h"
#include "historyfixture.h"
#include "interactorowner.h"
#include "kovaccountcontroller.h"
#include "manualtimer.h"
#include "memoryaddressbook.h"
#include "notificationfixture.h"
#include "peerprocess.h"
#include "phoneactivationobserver.h"
#include "qmltestsetup.h"
#include "registertypes.h"
#include "renderedpicture.h"
#include "sipprig.h"
#include "siptestcore.h"
#include "tokenkeeper.h"
#include "tutorialfixture.h"
#include "tutorialhintssettings.h"
#include "tutorialmanager.h"
#include "voicelinemodel.h"
#include "windowsettling.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

using namespace WebApiTest;

namespace {

// A product pause, for a picture of what comes after it: it ends as soon as
// the event loop turns, on the thread of the pause's scope.
Platform::PauseSeam pauseEndingAtOnce()
{
    // Ignores the requested length and posts end with zero delay, with scope as the timer's
    // context. So end runs on scope's thread at the next turn of its event loop, and does not run
    // at all if scope is destroyed first. The session retries, the token accessor and the
    // registration limit below are all given this pause.
    return [](std::chrono::milliseconds, std::function<void()> end, QObject *scope) {
        QTimer::singleShot(0, scope, std::move(end));
    };
}

// The bound for every QTRY wait in this file. Twenty seconds lets chains of round trips to the
// scripted web API and the registrar finish before a case fails.
constexpr int kTimeoutMs = 20000;
// The pair that the sign-in page sends. Whether it is accepted depends only on the getToken answer
// in the current scenario, which is why the cases below change the scenario before each sign-in.
const QString kWebLogin = QStringLiteral("anna@company.ru");
const QString kWebPassword = QStringLiteral("Anna2024pass");
// Returned by getSipPassword in scenario and also handed to the peer in incomingCallRinging, so
// the app's line and the calling peer authenticate at the same registrar with it.
const QString kSipPassword = QStringLiteral("secret");

// A money object. For example, rubles(990) gives {"value": 990, "currency": "RUB"}. The prices,
// charges and fees in the scenarios are all built with it.
QJsonObject rubles(double amount)
{
    return {{QStringLiteral("value"), amount}, {QStringLiteral("currency"), QStringLiteral("RUB")}};
}

// One bundle as the web API answers it. For example, tariffBundle("start", "Start 3", 590, 3)
// gives a description naming 3 workplaces, a monthly license fee of 590, an mgp price of 2.5, 3
// workplaces and 1 did_number in its products, and free_out_minutes_count kept as the string
// "1000".
QJsonObject tariffBundle(const QString &name, const QString &title, double fee, int workplaces)
{
    // Wraps a count into the products' nested shape, {"include": {"all": {"value": count}}}. The
    // workplace and did_number entries below share this shape.
    const auto include = [](int count) {
        return QJsonObject {
            {QStringLiteral("include"),
             QJsonObject {{QStringLiteral("all"), QJsonObject {{QStringLiteral("value"), count}}}}}};
    };
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"),
         QStringLiteral("%1 workplaces, a virtual PBX and a city number").arg(workplaces)},
        {QStringLiteral("transfer"), true},
        {QStringLiteral("archive"), false},
        {QStringLiteral("price"),
         QJsonObject {{QStringLiteral("license_fee"),
                       QJsonObject {{QStringLiteral("price"), rubles(fee)},
                                    {QStringLiteral("periodicity"), QStringLiteral("monthly")}}},
                      {QStringLiteral("mgp"), QJsonObject {{QStringLiteral("price"), rubles(2.5)}}}}},
        {QStringLiteral("products"),
         QJsonObject {{QStringLiteral("workplace"), include(workplaces)},
                      {QStringLiteral("did_number"), include(1)}}},
        {QStringLiteral("params"),
         QJsonObject {{QStringLiteral("discount_plan"),
                       QJsonObject {{QStringLiteral("free_out_minutes_count"), QStringLiteral("1000")}}}}}};
}

// The same product names are offered under the en_US, ru_RU and C keys. This way the digest holds
// a table for both passes of this file, the default and ru_RU.
QJsonObject tariffDigest()
{
    const QJsonObject names {{QStringLiteral("workplace"), QStringLiteral("Workplaces")},
                             {QStringLiteral("did_number"), QStringLiteral("City numbers")}};
    return {{QStringLiteral("en_US"), names}, {QStringLiteral("ru_RU"), names}, {QStringLiteral("C"), names}};
}

// The bundles on offer, in order, have 3, 10 and 20 workplaces at 590, 1500 and 2700 a month. The
// middle one matches the current bundle in scenario, and the "start" one is the bundle that
// tariffScreens opens and confirms.
QJsonObject tariffOffer()
{
    return result(
        {{QStringLiteral("digest"), tariffDigest()},
         {QStringLiteral("bundleList"),
          QJsonArray {tariffBundle(QStringLiteral("start"), QStringLiteral("Start 3"), 590, 3),
                      tariffBundle(QStringLiteral("business"), QStringLiteral("Business 10"), 1500, 10),
                      tariffBundle(QStringLiteral("business20"), QStringLiteral("Business 20"), 2700, 20)}}});
}

// One period's counts. Outgoing calls go under counts; accepted and unaccepted incoming calls go
// under call_type.incoming. For example, callCounts(46, 31, 7) gives 46 accepted, 7 unaccepted and
// 31 outgoing.
QJsonObject callCounts(int incoming, int outgoing, int missed)
{
    return {{QStringLiteral("counts"), QJsonObject {{QStringLiteral("outgoing"), outgoing}}},
            {QStringLiteral("call_type"),
             QJsonObject {{QStringLiteral("incoming"),
                           QJsonObject {{QStringLiteral("accepted_count"), incoming},
                                        {QStringLiteral("unaccepted_count"), missed}}}}}};
}

// The company's calls: every hour of today and every day of the month.
QJsonObject callReport()
{
    QJsonObject report = callCounts(46, 31, 7);
    // QJsonObject::value returns a copy, so the counts are taken out, extended and inserted back.
    // Total call time is 4*3600 + 12*60 = 15120 seconds, and the average is 187 seconds.
    QJsonObject totals = report.value(QStringLiteral("counts")).toObject();
    totals.insert(QStringLiteral("total_call_time"), 4 * 3600 + 12 * 60);
    totals.insert(QStringLiteral("average_call_time"), 187);
    report.insert(QStringLiteral("counts"), totals);
    // One row of the wp_stats table per workplace, keyed "1" to "3". The third row has an empty id
    // and name, so the report shows a row that matches no known workplace.
    auto workplace = [](const QString &id, const QString &name, int in, int out, int missed) {
        QJsonObject entry = callCounts(in, out, missed);
        entry.insert(QStringLiteral("workplace_id"), id);
        entry.insert(QStringLiteral("name"), name);
        return entry;
    };
    report.insert(
        QStringLiteral("wp_stats"),
        QJsonObject {{QStringLiteral("1"),
                      workplace(QStringLiteral("8589934593"), QStringLiteral("Anna Petrova"), 21, 14, 2)},
                     {QStringLiteral("2"),
                      workplace(QStringLiteral("8589934594"), QStringLiteral("Ivan Smirnov"), 17, 12, 3)},
                     {QStringLiteral("3"), workplace(QString(), QString(), 8, 5, 2)}});
    QJsonObject days;
    QJsonObject hours;
    // Days run from 40 days ago through today, which makes 41 entries, each keyed by the local
    // midnight of that day as a decimal count of seconds since the epoch. The modulo terms make
    // the counts vary: day 0 gives 4 accepted, 2 outgoing and 1 missed; day 7 gives 6, 3 and 0.
    const QDate first = QDate::currentDate().addDays(-40);
    for (int day = 0; day <= 40; ++day) {
        const QDateTime start(first.addDays(day), QTime(0, 0));
        days.insert(QString::number(start.toSecsSinceEpoch()),
                    callCounts(4 + day % 5, 2 + day % 3, day % 4 == 0 ? 1 : 0));
    }
    // Today's 24 hours are keyed the same way, by the start of each hour in local time, so the
    // hourly plot of the report has a full day to draw.
    for (int hour = 0; hour < 24; ++hour) {
        const QDateTime start(QDate::currentDate(), QTime(hour, 0));
        // Hours 9 to 18 get 6 minus half of their distance from 13, using integer division. Hour
        // 13 gives 6, hour 11 gives 5, and hours 9 and 18 give 4. All other hours give 0. Outgoing
        // is half of that, so hour 13 has 3 outgoing. Only hour 11 has missed calls, 2 of them.
        const int busy = hour >= 9 && hour <= 18 ? 6 - qAbs(13 - hour) / 2 : 0;
        hours.insert(QString::number(start.toSecsSinceEpoch()),
                     callCounts(busy, busy / 2, hour == 11 ? 2 : 0));
    }
    report.insert(QStringLiteral("dynamic_day"), days);
    report.insert(QStringLiteral("dynamic_hour"), hours);
    return report;
}

// Every tutorial hint's name, as the accounts' records of hints seen keep it.
const QStringList kHintNames {QStringLiteral("swipeListDelegate"),
                              QStringLiteral("addContactHint"),
                              QStringLiteral("notificationIcon"),
                              QStringLiteral("swipeToCollapseHeder"),
                              QStringLiteral("profileSectionDelegate"),
                              QStringLiteral("profileSectionReportsHint"),
                              QStringLiteral("profileSectionCallRecordingsHint"),
                              QStringLiteral("profileSectionBlanceHint"),
                              QStringLiteral("profileSectionNumbersHint"),
                              QStringLiteral("profileSectionPackageHint"),
                              QStringLiteral("profileSectionProfileHint"),
                              QStringLiteral("pullToRefresh"),
                              QStringLiteral("monthlyFeeHint"),
                              QStringLiteral("conferenceDragHint")};

} // namespace

// As the program does: Qt WebEngine, which starts with the first web page
// long after the application object, needs shared contexts set before that
// object exists (QTEST_MAIN makes it).
const bool s_sharedContexts = [] {
    // The returned flag only exists so that this lambda runs during static initialization, which
    // comes before the main that QTEST_MAIN defines and therefore before the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    return true;
}();

// Every case drives one window, one QML engine, one registrar and one web API process, all made in
// initTestCase. The cases change the scenario that m_standIn answers with and leave the window in
// the state the next case expects. QtTest runs private slots in declaration order, which this
// relies on.
class tst_Screenshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must succeed before any case runs, because each case uses m_window, m_standIn and m_sipPort
    // without checking them.
    void initTestCase();
    void cleanupTestCase();
    // In this order: each case takes the window on from where the one before
    // left it.
    void signInEmpty();
    void registrationPages();
    void wrongPassword();
    void serverError();
    void signingIn();
    void mainViewConnected();
    void historyPages();
    void cloudHistoryPages();
    void alerts();
    void poorCallAlert();
    void numberPad();
    void incomingCallRinging();
    void inCallScreens();
    void sessionAgainstAFailingServer();
    void signInWithSavedAccount();
    void mainViewNotConnected();
    void startPages();
    void contactsEmpty();
    void contactsFilled();
    void contactsSearching();
    void contactCards();
    void colleagueCallScreens();
    void cropPage();
    void profileOfAnAdministratorInDebt();
    void notificationCards();
    void accountAndHelpPages();
    void settingsEverySection();
    void ownContactProfile();
    void callRecords();
    void tariffScreens();
    void reportScreens();
    void numbersPages();
    void serviceNumbersAndDescription();
    void purchasePages();
    void paymentsPages();
    void profileOfAUser();
    void permissionScreens();
    void blacklistPages();

private:
    // The answers of the signed-in administrator. Cases copy its methods object, override some
    // entries and hand the whole object to m_standIn. Each new scenario drops the overrides of the
    // one before.
    QJsonObject scenario(int sipPort, const QJsonObject &tokenAnswerValue) const;
    // The signed-in administrator's scenario with these methods answered
    // besides.
    bool answerAlso(const QJsonObject &methods);
    // Asks the window's topViewModel function for one property of the top page's model. If the
    // call fails, the result stays an invalid QVariant, so toBool gives false and toInt gives 0.
    QVariant topViewModel(const char *property) const
    {
        QVariant value;
        QMetaObject::invokeMethod(m_window, "topViewModel", Q_RETURN_ARG(QVariant, value),
                                  Q_ARG(QVariant, QString::fromLatin1(property)));
        return value;
    }
    // Like topViewModel, but reads a property of the named item on the top page, such as the count
    // of a list or whether a failure notice is visible.
    QVariant topItem(const QString &name, const char *property) const
    {
        QVariant value;
        QMetaObject::invokeMethod(m_window, "topItem", Q_RETURN_ARG(QVariant, value), Q_ARG(QVariant, name),
                                  Q_ARG(QVariant, QString::fromLatin1(property)));
        return value;
    }
    // Always returns to the profile tab first, so the page is pushed at depth 2 above a main stack
    // that holds only one page.
    void openOnMain(const QString &url, const QVariantMap &properties = {});
    // A sipPort of 0 keeps the registrar's port. Any other port sends the line elsewhere, which is
    // how mainViewNotConnected points the line at a free UDP port where nothing answers.
    bool setToken(const QJsonObject &answer, int sipPort = 0)
    {
        return m_standIn.setScenario(scenario(sipPort ? sipPort : m_sipPort, answer));
    }
    // A property of the window, or what its function of that name answers.
    QVariant window(const char *property) const
    {
        // For example, window("appState") looks up "appState()". The plain property is read only
        // when the window declares no method by that name.
        const QByteArray signature = QByteArray(property) + "()";
        if (m_window->metaObject()->indexOfMethod(signature.constData()) < 0)
            return m_window->property(property);
        QVariant value;
        QMetaObject::invokeMethod(m_window, property, Q_RETURN_ARG(QVariant, value));
        return value;
    }
    // The number of valid arguments picks the overload: none, one or two QVariants. An invalid
    // first argument therefore calls with no argument, even if second is valid.
    void call(const char *function, const QVariant &argument = {}, const QVariant &second = {});
    // What the window's function answers for one argument.
    QVariant ask(const char *function, const QVariant &argument) const
    {
        QVariant value;
        QMetaObject::invokeMethod(m_window, function, Q_RETURN_ARG(QVariant, value),
                                  Q_ARG(QVariant, argument));
        return value;
    }
    // Returns 0 both when the window has no lines and when the invocation fails, so waits on it
    // treat a failed call as "no lines yet".
    int callLineCount() const;
    bool callScreenOpen() const;
    bool callScreenInConference() const;
    QString callPartyName() const;
    void endCallsAndWait(const QStringList &ids);
    // In the window's lists of call lines as they are now, an ended line
    // leaves when the test ends its pause, not a second after its call.
    void holdLinePauses();
    // Ends every pause the call lines wait out; true once no list of them
    // in the window holds a line.
    bool linesGone();
    // The limit on a registration in progress, for the calls that start afterwards.
    void setRegistrationLimit(PhoneActivationObserver::Timer timer);
    // The pause before the session asks again for what it needs and was
    // refused; empty, the product's.
    void setSessionRetries(const Platform::PauseSeam &pause);
    // Saves one settled, non-blank picture of the window under the given name, with the language
    // suffix added. Any failed check ends the calling case at that point.
    void grab(const QString &name);
    // Every hint but the one of this name counts as seen, and that one shows
    // as soon as its target is on screen.
    void leaveOnlyHint(const QString &name);
    // The hint on show closes; the others are held back again.
    void closeHint();

    // Its applicationAvailable and qmlEngineAvailable hooks are called in that order in
    // initTestCase, and its cleanupTestCase is called in cleanupTestCase.
    QmlTestSetup m_setup;
    // Working folder for the web API process, and for the portrait that cropPage draws.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Set as an out parameter when the registrar starts on a free port. Every sip_id and every
    // peer address in this file is built from it.
    int m_sipPort = 0;
    std::unique_ptr<PeerProcess> m_kamailio;
    // Destroyed first in cleanupTestCase, which also takes m_window down with it, since the window
    // is the engine's root object.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    // Where grab writes. Taken from ZEL_SCREENSHOT_DIR in the environment, or from the
    // compile-time ZEL_SCREENSHOT_DIR when that is unset.
    QDir m_folder;
    // Holds the address book that the factory in initTestCase returns. The factory's lambda keeps
    // its own copy of the pointer.
    QSharedPointer<Platform::MemoryAddressBook> m_book;
    // Installed into the application for the Russian pass, so it has to live as long as the test
    // object, as this member does.
    QTranslator m_translator;
    // "-ru" for the Russian pass, else empty.
    QString m_languageSuffix;
    // The timer each VoiceLineModel waits on before removing an ended line. It only fires when
    // linesGone runs it, so pictures never catch a line halfway through leaving.
    ManualTimer m_linePauses;
};

QJsonObject tst_Screenshots::scenario(int sipPort, const QJsonObject &tokenAnswerValue) const
{
    // The signed-in account. Its workplace_id equals the first record that contactsFilled lists,
    // which is why that list shows one row fewer than it has records. Its cli_number is the number
    // that the profile shows formatted.
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934593)},
                            {QStringLiteral("user_type"), QStringLiteral("admin")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("name"), QStringLiteral("Anna Petrova")},
                            {QStringLiteral("dial_id"), QStringLiteral("101")},
                            {QStringLiteral("cli_number"), QStringLiteral("+74951230100")},
                            {QStringLiteral("personal_account"), QStringLiteral("770012345")}};
    // The current bundle, with 10 workplaces at 1500. The nextBundle beside it is the 20-workplace
    // one, which gives the profile and the services page a scheduled change to show.
    const QJsonObject bundle =
        tariffBundle(QStringLiteral("business"), QStringLiteral("Business 10"), 1500, 10);
    const QJsonObject methods {
        {QStringLiteral("getToken"), tokenAnswerValue},
        {QStringLiteral("getSipPassword"),
         result({{QStringLiteral("sip_id"), QStringLiteral("anna@127.0.0.1:%1").arg(sipPort)},
                 {QStringLiteral("password"), kSipPassword}})},
        {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})},
        {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})},
        // The company owes money and is blocked for it.
        {QStringLiteral("getAccountBalance"),
         result({{QStringLiteral("balance"), -1250.4}, {QStringLiteral("currency"), QStringLiteral("RUB")}})},
        // The numbers the workplace may show to the called, and the bundle.
        {QStringLiteral("getCLINumbersVariants"),
         result({{QStringLiteral("cliVariants"),
                  QJsonArray {QStringLiteral("+74951230100"), QStringLiteral("+74951230150"),
                              QStringLiteral("88001230100"), QStringLiteral("device_customer_numbers")}}})},
        // A change to a bigger bundle is scheduled for the new year.
        {QStringLiteral("getCustomerBundle"),
         result({{QStringLiteral("currentBundle"), bundle},
                 {QStringLiteral("nextBundle"),
                  tariffBundle(QStringLiteral("business20"), QStringLiteral("Business 20"), 2700, 20)},
                 {QStringLiteral("changeTimestamp"),
                  double(QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toSecsSinceEpoch())},
                 {QStringLiteral("digest"), tariffDigest()}})},
        {QStringLiteral("getAvailableBundleForCustomer"), tariffOffer()},
        {QStringLiteral("getAvailableBundle"), tariffOffer()},
        {QStringLiteral("getCustomerCharges"),
         result({{QStringLiteral("charges"),
                  QJsonObject {{QStringLiteral("detail"),
                                QJsonObject {{QStringLiteral("vpbx"), rubles(990)},
                                             {QStringLiteral("workplace"), rubles(1500)},
                                             {QStringLiteral("did_number"), rubles(300)}}},
                               {QStringLiteral("total"), rubles(2790)}}}})},
        {QStringLiteral("getCustomerOptionsRemains"),
         result({{QStringLiteral("minutes"),
                  QJsonObject {{QStringLiteral("threshold"), 1000}, {QStringLiteral("remaining"), 420}}},
                 {QStringLiteral("messages"),
                  QJsonObject {{QStringLiteral("threshold"), 100}, {QStringLiteral("remaining"), 97}}}})},
        {QStringLiteral("getAdminCallAnalytics"), result(callReport())},
        {QStringLiteral("getCustomerStatus"),
         result({{QStringLiteral("status"),
                  QJsonObject {{QStringLiteral("test"), false},
                               {QStringLiteral("contract"), true},
                               {QStringLiteral("active"), true},
                               {QStringLiteral("block"), false},
                               {QStringLiteral("fin_block"), true}}}})}};
    // The web API process reads the answers per method from the "methods" key, so every override
    // elsewhere edits that object and puts it back.
    return {{QStringLiteral("methods"), methods}};
}

void tst_Screenshots::call(const char *function, const QVariant &argument, const QVariant &second)
{
    // invokeMethod returns false when the window has no such function or the arguments don't
    // match. The QVERIFY below then fails the case, naming the function.
    bool called = false;
    if (!argument.isValid())
        called = QMetaObject::invokeMethod(m_window, function);
    else if (!second.isValid())
        called = QMetaObject::invokeMethod(m_window, function, Q_ARG(QVariant, argument));
    else
        called =
            QMetaObject::invokeMethod(m_window, function, Q_ARG(QVariant, argument), Q_ARG(QVariant, second));
    QVERIFY2(called, function);
}

void tst_Screenshots::grab(const QString &name)
{
    QString moving;
    // A null picture means the window never settled. In that case moving says what kept changing,
    // and the failure message reports it with the picture's name.
    const QImage image = WindowSettling::settledPicture(m_window, &moving);
    QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1: %2").arg(name, moving)));
    // Catches a blank or one-coloured grab, so a page that rendered nothing fails the case instead
    // of being saved.
    QVERIFY2(RenderedPicture::showsAPage(image), "the page rendered nothing");
    // For example, "MainView-connected" is written as MainView-connected.png, or as
    // MainView-connected-ru.png in the Russian pass.
    const QString path = m_folder.filePath(name + m_languageSuffix + QStringLiteral(".png"));
    QVERIFY(image.save(path));
    qInfo().noquote() << "wrote" << path;
}

void tst_Screenshots::leaveOnlyHint(const QString &name)
{
    // Of the 14 names in kHintNames, 13 are marked true (seen) and only the given one is marked
    // false.
    QJsonObject seen;
    for (const QString &each : kHintNames)
        seen.insert(each, each != name);
    Utility::Tutorial::Manager *manager = Utility::Tutorial::Manager::instance();
    // With no delay, the hint can show as soon as its target is on screen, so the tutorialOnShow
    // waits that follow do not have to sit out the product's delay.
    manager->setShowDelay(std::chrono::milliseconds(0));
    // The seen map replaces the records that the tutorial settings hold, so a hint marked seen by
    // an earlier case cannot show.
    manager->settings()->setData(seen);
}

void tst_Screenshots::closeHint()
{
    Utility::Tutorial::Manager *manager = Utility::Tutorial::Manager::instance();
    // The close request comes first. Only once nothing is on show are the hints held back and all
    // 14 marked seen, so no other hint queues in its place before the next picture.
    manager->requestCloseHint();
    QTRY_VERIFY_WITH_TIMEOUT(!manager->tutorialOnShow(), kTimeoutMs);
    TutorialFixture::holdBack();
    QJsonObject seen;
    for (const QString &each : kHintNames)
        seen.insert(each, true);
    manager->settings()->setData(seen);
}

void tst_Screenshots::initTestCase()
{
    // Checked first, because the lines below write settings, including lastLocale and the debug
    // settings, that must not land in a real home folder.
    QVERIFY(TestEnvironment::homeIsIsolated());
    Zadedodev::RegisterTypes();
    // A personal contact for its card.
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::AddressBookEntry petr;
    petr.id = QStringLiteral("ab-1");
    petr.firstName = QStringLiteral("Petr");
    petr.lastName = QStringLiteral("Sokolov");
    petr.company = QStringLiteral("Northwind Logistics");
    petr.jobTitle = QStringLiteral("Account manager");
    petr.phones = {{QStringLiteral("+7 903 555-44-33"), QStringLiteral("mobile")},
                   {QStringLiteral("+7 495 210-10-10"), QStringLiteral("work")}};
    petr.emails = {QStringLiteral("p.sokolov@northwind.example")};
    m_book->insert(petr);
    // Every address book the program asks for is this shared one, so the entry inserted above is
    // what the contacts pages find.
    Platform::setAddressBookFactory([book = m_book] { return book; });
    // Fills m_sipPort with the registrar's port. The web API process starts only after this,
    // because its first scenario puts that port into the sip_id.
    m_kamailio = SipRig::startKamailioOnFreePort(m_sipPort, true);
    QVERIFY(m_kamailio);
    QVERIFY(m_work.isValid());
    // Started with the default scenario and a token answer of "T1". On failure, the message shows
    // the process's own error text.
    QVERIFY2(m_standIn.start(scenario(m_sipPort, tokenAnswer(QStringLiteral("T1"))), m_work.path()),
             qPrintable(m_standIn.errorText()));
    // Read once, when the product settings are first asked for.
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    // The language as the program applies it at start: the translator, the
    // locale of dates, and "lastLocale" for the back end's own language.
    const QString language = qEnvironmentVariable("ZEL_SCREENSHOT_LANGUAGE");
    // An empty variable means the default language. No translator is installed then, and
    // m_languageSuffix stays empty.
    if (!language.isEmpty()) {
        // Written as an INI file under the application's organization and name, which is where the
        // program reads lastLocale at start.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                  QCoreApplication::applicationName())
            .setValue(QStringLiteral("lastLocale"), language);
        QLocale::setDefault(QLocale(language));
        // Loads tr_ plus the first two letters from the resource root. For example, ru_RU loads
        // ":/tr_ru".
        QVERIFY(m_translator.load(QStringLiteral("tr_") + language.left(2), QStringLiteral(":/")));
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
        // For example, "ru_RU" gives "-ru", which grab puts before ".png".
        m_languageSuffix = u'-' + language.left(2);
    }

    // Called before the engine exists, while qmlEngineAvailable is called only after the engine is
    // made but before the QML file loads. Whatever the setup provides to the engine is therefore
    // in place when the root object is created.
    m_setup.applicationAvailable();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    if (!language.isEmpty())
        m_engine->setUiLanguage(language);
    m_setup.qmlEngineAvailable(m_engine.get());
    m_engine->load(QUrl::fromLocalFile(QStringLiteral(ZEL_SCREENSHOTS_QML)));
    // Exactly one root object is expected, and it must be a QQuickWindow. If there are zero roots,
    // the QML failed to load.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    QVERIFY(m_window);
    // Waits until the window is on screen before any case asks it for a picture.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_folder = QDir(QString::fromLocal8Bit(qgetenv("ZEL_SCREENSHOT_DIR")));
    // QDir built from an empty string reports "." as its path, so an unset variable and an
    // explicit "." both fall back to the compile-time folder.
    if (m_folder.path().isEmpty() || m_folder.path() == QStringLiteral("."))
        m_folder = QDir(QStringLiteral(ZEL_SCREENSHOT_DIR));
    // Creates the folder and any missing parents. The check fails if that cannot be done, before
    // any picture is taken.
    QVERIFY(m_folder.mkpath(QStringLiteral(".")));
}

void tst_Screenshots::cleanupTestCase()
{
    // The engine, and with it the window, goes first. The database thread, the registrar and the
    // web API process are stopped only after nothing in the window can use them.
    m_engine.reset();
    m_setup.cleanupTestCase();
    DatabaseThreadService::release();
    m_kamailio.reset();
    m_standIn.stop();
}

// A first start: the window goes from the splash page to the sign-in page.
void tst_Screenshots::signInEmpty()
{
    // QTRY macros keep the event loop turning while they poll. Here the window is given time to
    // leave its first page and reach the appState and signInState values that later cases return
    // to.
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 2, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("signInState").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("ActivationView-empty"));
}

// The registration page's steps: the number, the SMS code and a wrong code;
// then a demo account's e-mail, password, the wait and a failed
// registration. The page's requests are answered by a stand-in back end; the
// window returns to the sign-in page at the end.
void tst_Screenshots::registrationPages()
{
    // Builds one scripted reply, such as answer("verified", {false}), which becomes {"signal":
    // "verified", "args": [false]}. driveRegistration takes a map from action names to these
    // replies.
    const auto answer = [](const char *signal, const QVariantList &args = {}) {
        return QVariantMap {{QStringLiteral("signal"), QString::fromLatin1(signal)},
                            {QStringLiteral("args"), args}};
    };
    call("openRegistration");
    // Each registrationState value is waited for before its page is filled, so the field exists
    // when fillRegistrationField targets it.
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 0, kTimeoutMs);
    call("fillRegistrationField", QStringLiteral("phoneField"), QStringLiteral("+7 (916) 123-45-67"));
    grab(QStringLiteral("RegistrationView-phone"));

    // The SMS request succeeds but the code is answered with false, which is what produces the
    // wrong-code error waited for below.
    call("driveRegistration",
         QVariantMap {{QStringLiteral("IA_SendSMSCheckCode"), answer("requested")},
                      {QStringLiteral("IA_VerifySMSCheckCode"), answer("verified", {false})}});
    call("registrationNext");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 1, kTimeoutMs);
    call("fillRegistrationField", QStringLiteral("codeField"), QStringLiteral("4829"));
    grab(QStringLiteral("RegistrationView-smscode"));
    // A second, longer code is sent through the same scripted verify answer of false, so the page
    // shows its error rather than moving on.
    call("fillRegistrationField", QStringLiteral("codeField"), QStringLiteral("482913"));
    call("registrationNext");
    QTRY_VERIFY_WITH_TIMEOUT(!window("registrationError").toString().isEmpty(), kTimeoutMs);
    grab(QStringLiteral("RegistrationView-smscodeerror"));

    // A demo account kept its number and code: its registration starts at
    // the e-mail.
    call("setRegistrationDemoAccount", QStringLiteral("79161234567"), QStringLiteral("1234"));
    // The demo account signs in and the window shows the main view: the
    // registration opened only after that, or the main view would replace it.
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 3, kTimeoutMs);
    // Opened again only after appState reaches the signed-in value, starting at the step for the
    // demo account's e-mail.
    call("reopenRegistration");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 2, kTimeoutMs);
    // Only the e-mail verification is scripted for this run, so the steps after the password go no
    // further than the in-progress state.
    call("driveRegistration", QVariantMap {{QStringLiteral("IA_VerifyEmailAddress"), answer("verified")}});
    call("fillRegistrationField", QStringLiteral("emailField"), QStringLiteral("founder@northwind.example"));
    grab(QStringLiteral("RegistrationView-email"));
    call("registrationNext");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 3, kTimeoutMs);
    call("fillRegistrationField", QStringLiteral("passwordField"), QStringLiteral("Northwind2024"));
    grab(QStringLiteral("RegistrationView-password"));
    call("chooseRegistrationPackage", QStringLiteral("Business"));
    call("registrationNext");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 4, kTimeoutMs);
    grab(QStringLiteral("RegistrationView-inprogress"));

    // A second run where the SMS code is accepted but IA_RegisterCustomer answers "error" with the
    // argument 1. This drives the page to its failed state and one alert.
    call("reopenRegistration");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 2, kTimeoutMs);
    call("driveRegistration",
         QVariantMap {{QStringLiteral("IA_VerifyEmailAddress"), answer("verified")},
                      {QStringLiteral("IA_VerifySMSCheckCode"), answer("verified", {true})},
                      {QStringLiteral("IA_RegisterCustomer"), answer("error", {1})}});
    call("fillRegistrationField", QStringLiteral("emailField"), QStringLiteral("founder@northwind.example"));
    call("registrationNext");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 3, kTimeoutMs);
    call("fillRegistrationField", QStringLiteral("passwordField"), QStringLiteral("Northwind2024"));
    call("chooseRegistrationPackage", QStringLiteral("Business"));
    call("registrationNext");
    QTRY_COMPARE_WITH_TIMEOUT(window("registrationState").toInt(), 5, kTimeoutMs);
    // One open alert must be counted before the picture is taken, so the failure notice is part of
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("RegistrationView-failed"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);

    // Clearing the demo account with empty strings lets showSignInPage bring the window back to
    // the sign-in state that wrongPassword starts from.
    call("setRegistrationDemoAccount", QString(), QString());
    call("showSignInPage");
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 2, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("signInState").toInt(), 1, kTimeoutMs);
}

void tst_Screenshots::wrongPassword()
{
    // getToken now answers with an invalid-params error. The password sent below matters only for
    // what the page shows, not for the outcome.
    QVERIFY(setToken(rpcError(-32602, QStringLiteral("Invalid params"))));
    call("signIn", kWebLogin, QStringLiteral("Wrong2024pass"));
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("ActivationView-wrongpassword"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
}

// The server fails: the page offers to try again.
void tst_Screenshots::serverError()
{
    // A server-side error for getToken instead of invalid params, so the alert offers to try again
    // rather than reporting bad credentials.
    QVERIFY(setToken(rpcError(-32000, QStringLiteral("Server error"))));
    call("signIn", kWebLogin, kWebPassword);
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("ActivationView-servererror"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
}

// The answer is held back: the page shows its signing-in state meanwhile.
void tst_Screenshots::signingIn()
{
    // Only the first answer waits; the renewals that follow do not.
    QJsonObject heldToken = tokenAnswer(QStringLiteral("T1"));
    // Marks the answer as held under the name "token". The web API keeps it back until
    // release("token") is called.
    heldToken.insert(QStringLiteral("hold"), QStringLiteral("token"));
    // Starts from the default scenario with an empty token answer and then replaces getToken, so
    // the other methods keep their defaults.
    QJsonObject held = scenario(m_sipPort, {});
    QJsonObject methods = held.value(QStringLiteral("methods")).toObject();
    // Two answers in turn: the held one first, then a plain "T1" for the renewals that follow.
    methods.insert(QStringLiteral("getToken"), QJsonArray {heldToken, tokenAnswer(QStringLiteral("T1"))});
    held.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(held));
    call("signIn", kWebLogin, kWebPassword);
    QTRY_COMPARE_WITH_TIMEOUT(window("signInState").toInt(), 2, kTimeoutMs);
    // The picture is only taken once the request has reached the server, so the page is caught
    // while waiting on a held request, not before it sent one.
    QTRY_VERIFY_WITH_TIMEOUT(!m_standIn.bodiesOf(QStringLiteral("getToken")).isEmpty(), kTimeoutMs);
    grab(QStringLiteral("ActivationView-signingin"));
    // At least one held answer must be let go. Without it, the sign-in would never finish and
    // mainViewConnected would time out.
    QVERIFY(m_standIn.release(QStringLiteral("token")) > 0);
}

void tst_Screenshots::mainViewConnected()
{
    // Continues from signingIn: the released token lets the sign-in finish.
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 3, kTimeoutMs);
    // The panel reads "connected" also before the line starts registering:
    // wait for the registration itself.
    QVERIFY(LineRegistration::waitForRegisteredLine());
    // The same connectionState value is expected again in sessionAgainstAFailingServer and after
    // it signs in again.
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 15, kTimeoutMs);
    grab(QStringLiteral("MainView-connected"));
}

// The calls tab empty, then with calls of every kind, its missed calls, and
// the calls with one party.
void tst_Screenshots::historyPages()
{
    // Tab 0 is picked before any call exists, so the first picture is of an empty history.
    call("showHistoryTab", 0);
    grab(QStringLiteral("HistoryView-empty"));

    HistoryFixture history;
    // Eight calls to five parties. Four of them go to the same number, which is the count that the
    // card's call list expects below.
    history.addCall(QStringLiteral("+74951234567"), 1, 400, true, 754);
    history.addCall(QStringLiteral("+79161112233"), 2, 330, true, 3725);
    history.addCall(QStringLiteral("104"), 0, 250, true);
    history.addCall(QStringLiteral("+74957654321"), 2, 200, true, 42);
    history.addCall(QStringLiteral("+74951234567"), 0, 95);
    history.addCall(QStringLiteral("+74951234567"), 1, 60, false, 185);
    history.addCall(QStringLiteral("+74951234567"), 0, 20);
    history.addCall(QStringLiteral("102"), 2, 5, true, 65);
    // Eight calls give 6 rows, so the history puts some calls together on one row.
    QTRY_COMPARE_WITH_TIMEOUT(window("historyRowCount").toInt(), 6, kTimeoutMs);
    grab(QStringLiteral("HistoryView-filled"));

    call("showHistoryTab", 1);
    QTRY_COMPARE_WITH_TIMEOUT(window("missedRowCount").toInt(), 2, kTimeoutMs);
    // The missed tab waits until the tabs stop moving, so the picture is not taken in the middle
    // of the switch.
    QTRY_VERIFY_WITH_TIMEOUT(window("historyTabsAtRest").toBool(), kTimeoutMs);
    grab(QStringLiteral("HistoryView-missed"));

    // The second row's party, a number no contact has: its card, then the
    // calls with it (of every row) that the card opens.
    call("showHistoryTab", 0);
    // Row 1 expects a card whose call list holds 4 calls, which matches the one number called four
    // times above.
    call("openHistoryRow", 1);
    QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), QStringLiteral("contactProfileView"), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageReady").toBool(), kTimeoutMs);
    grab(QStringLiteral("ContactProfileView-number"));
    call("openCardCalls");
    QTRY_COMPARE_WITH_TIMEOUT(window("contactCallCount").toInt(), 4, kTimeoutMs);
    grab(QStringLiteral("ContactCallsHistoryView-calls"));
    // Leaves the main view without the card or its calls on top for the alerts case.
    call("closePages");
}

void tst_Screenshots::alerts()
{
    const QList<QPair<QString, QString>> kinds {
        {QStringLiteral("attention"), QStringLiteral("AttentionView-error")},
        {QStringLiteral("attention2"), QStringLiteral("Attention2View-question")},
        {QStringLiteral("attention3"), QStringLiteral("Attention3View-light")}};
    // Each kind is raised alone and closed before the next, so each picture holds exactly one
    // alert.
    for (const auto &[kind, name] : kinds) {
        call("raise", kind);
        QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
        grab(name);
        call("closeAlerts");
        QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
    }
}

// After a call that heard nothing from the other side.
void tst_Screenshots::poorCallAlert()
{
    // The open-alert count must go up to one and back to zero, so the number pad case starts with
    // nothing over the tabs.
    call("raisePoorCall");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("MainView-poorcall"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
}

// The number pad over the tabs: empty, then with a number and digits to send.
void tst_Screenshots::numberPad()
{
    call("openNumberPad", QString());
    QTRY_VERIFY_WITH_TIMEOUT(window("numberPadOpen").toBool(), kTimeoutMs);
    grab(QStringLiteral("NumberPadView-empty"));
    // The text after the comma, "1234#", is the part of the input the comment above calls digits
    // to send.
    call("openNumberPad", QStringLiteral("+7 495 123-45-67,1234#"));
    grab(QStringLiteral("NumberPadView-number"));
    call("closeNumberPad");
    QTRY_VERIFY_WITH_TIMEOUT(!window("numberPadOpen").toBool(), kTimeoutMs);
}

// A colleague calls the signed-in line: the main view hears it ring; the
// incoming-call pop-up is drawn for that caller.
void tst_Screenshots::incomingCallRinging()
{
    // Set before the call starts, so the ended call's line waits on m_linePauses instead of a real
    // timer.
    holdLinePauses();
    SipTestCore peer(SipTestCore::Options {QStringLiteral("74951234567"), 440, 1000, false});
    peer.addAccount(QStringLiteral("sip:74951234567@127.0.0.1:%1").arg(m_sipPort),
                    QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(m_sipPort), true, kSipPassword);
    // The peer must be registered at the same registrar before it can reach the app's account.
    QTRY_COMPARE_WITH_TIMEOUT(int(peer.registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);
    // Calls the account whose sip_id scenario built, at the registrar's port.
    QVERIFY(peer.invite(QStringLiteral("sip:anna@127.0.0.1:%1").arg(m_sipPort)));
    // The picture is only taken once the window counts one ringing call, so the pop-up is drawn
    // over a real incoming call.
    QTRY_COMPARE_WITH_TIMEOUT(window("ringingCalls").toInt(), 1, kTimeoutMs);
    call("showIncomingCallPage", QStringLiteral("74951234567"));
    grab(QStringLiteral("IncomingPendingCallView-ringing"));
    call("hideIncomingCallPage");
    peer.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(window("ringingCalls").toInt(), 0, kTimeoutMs);
    // Any of the three states counts as finished, since the peer's call can end in any of them
    // once the app's side is gone.
    QTRY_VERIFY_WITH_TIMEOUT(peer.lastCallState() == LinphoneCallStateReleased
                                 || peer.lastCallState() == LinphoneCallStateEnd
                                 || peer.lastCallState() == LinphoneCallStateError,
                             kTimeoutMs);
    // The ended call's line is gone before the call screens are drawn.
    QTRY_VERIFY_WITH_TIMEOUT(linesGone(), kTimeoutMs);
}

int tst_Screenshots::callLineCount() const
{
    QVariant count;
    QMetaObject::invokeMethod(m_window, "callLineCount", Q_RETURN_ARG(QVariant, count));
    return count.toInt();
}

QString tst_Screenshots::callPartyName() const
{
    QVariant name;
    QMetaObject::invokeMethod(m_window, "callPartyName", Q_RETURN_ARG(QVariant, name));
    return name.toString();
}

// False when the window gives no call screen, so waits on it keep polling until the screen exists.
bool tst_Screenshots::callScreenInConference() const
{
    QVariant screen;
    QMetaObject::invokeMethod(m_window, "callScreen", Q_RETURN_ARG(QVariant, screen));
    const QObject *view = screen.value<QObject *>();
    return view && view->property("inConference").toBool();
}

bool tst_Screenshots::callScreenOpen() const
{
    QVariant open;
    QMetaObject::invokeMethod(m_window, "callScreenOpen", Q_RETURN_ARG(QVariant, open));
    return open.toBool();
}

void tst_Screenshots::holdLinePauses()
{
    // Every VoiceLineModel found under the window gets m_linePauses' timer. Finding none fails the
    // case, since the waits on lines afterwards would pass without meaning.
    const QList<VoiceLineModel *> models = m_window->findChildren<VoiceLineModel *>();
    QVERIFY(!models.isEmpty());
    for (VoiceLineModel *model : models)
        model->setRemovalTimer(m_linePauses.timer());
}

bool tst_Screenshots::linesGone()
{
    // Fires pending removals until none are left, then checks the lists. With no models at all,
    // all_of returns true.
    while (m_linePauses.runNext()) { }
    const QList<VoiceLineModel *> models = m_window->findChildren<VoiceLineModel *>();
    return std::all_of(models.cbegin(), models.cend(),
                       [](const VoiceLineModel *model) { return model->rowCount() == 0; });
}

void tst_Screenshots::endCallsAndWait(const QStringList &ids)
{
    // Waits for the lines first and then for the call screen, the same order as the failed-call
    // loop in inCallScreens.
    call("endCalls", ids);
    QTRY_VERIFY_WITH_TIMEOUT(linesGone(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!callScreenOpen(), kTimeoutMs);
}

// The call screen through one road: dialling, talking, on hold, two calls,
// a conference, the keypad, the bar back to a hidden call, and the reason
// of every failed call.
void tst_Screenshots::inCallScreens()
{
    // Each scene is set up on top of the one before, from dialling up to the conference. Only
    // after the last one are the calls with ids shot-1 and shot-2 ended together.
    const QList<QPair<QString, QString>> scenes {
        {QStringLiteral("calling"), QStringLiteral("CurrentCallsView-calling")},
        {QStringLiteral("connected"), QStringLiteral("CurrentCallsView-connected")},
        {QStringLiteral("onhold"), QStringLiteral("CurrentCallsView-onhold")},
        {QStringLiteral("twocalls"), QStringLiteral("CurrentCallsView-twocalls")},
        {QStringLiteral("conference"), QStringLiteral("CurrentCallsView-conference")}};
    holdLinePauses();
    for (const auto &[scene, name] : scenes) {
        call("callScene", scene);
        // A scene counts as shown only once at least one call line exists, so the call screen has
        // something to draw.
        QTRY_VERIFY_WITH_TIMEOUT(callLineCount() > 0, kTimeoutMs);
        // The conference's clock asks each second whether the user is in it.
        if (scene == QLatin1String("conference"))
            QTRY_VERIFY_WITH_TIMEOUT(callScreenInConference(), kTimeoutMs);
        grab(name);
    }
    endCallsAndWait({QStringLiteral("shot-1"), QStringLiteral("shot-2")});

    // The keypad scene makes the call that endCallsAndWait then ends under the id "shot-3".
    call("callScene", QStringLiteral("keypad"));
    grab(QStringLiteral("DtmfNumberPadView-incall"));
    endCallsAndWait({QStringLiteral("shot-3")});

    call("callScene", QStringLiteral("returntocall"));
    QTRY_VERIFY_WITH_TIMEOUT(callLineCount() > 0, kTimeoutMs);
    // Hides the call screen while the call from returntocall goes on, so the picture shows the bar
    // that leads back to it.
    call("callScene", QStringLiteral("hide"));
    grab(QStringLiteral("MainView-returntocall"));
    endCallsAndWait({QStringLiteral("shot-4")});

    // Each failure is sent as an error value. The last picture is named "noanswer" but is driven
    // by CallErrors::UNKNOWN.
    const QList<QPair<int, QString>> failures {
        {int(CallErrors::BUSY), QStringLiteral("busy")},
        {int(CallErrors::TEMPORARILY_UNAVAILABLE), QStringLiteral("notavailable")},
        {int(CallErrors::FORBIDDEN), QStringLiteral("forbidden")},
        {int(CallErrors::UNKNOWN), QStringLiteral("noanswer")}};
    int serial = 0;
    for (const auto &[error, name] : failures) {
        // For example, the second failure gets the id "shot-fail-2". Each failed line has its own
        // id.
        const QString id = QStringLiteral("shot-fail-%1").arg(++serial);
        call("failCall", id, error);
        QTRY_VERIFY_WITH_TIMEOUT(callLineCount() > 0, kTimeoutMs);
        grab(QStringLiteral("CurrentCallsView-error-") + name);
        // The screen keeps the failed line while its reason is read: the
        // picture taken, its hold and the line's pause end at once.
        call("releaseFailedLines");
        // Every failure's line has to leave before the next starts, or callLineCount would already
        // be above zero for the next picture.
        QTRY_VERIFY_WITH_TIMEOUT(linesGone(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!callScreenOpen(), kTimeoutMs);
    }
}

// The signed-in session while the server fails: the banner tells a server
// that answers nonsense from one that refuses, and a session the server keeps
// refusing ends on the sign-in page with a word to sign in again. The window
// is signed in again at the end.
void tst_Screenshots::sessionAgainstAFailingServer()
{
    call("showPage", QStringLiteral("qrc:/qml/views/MainView.qml"));
    // Back on the main view with the line connected, so the banner change below comes only from
    // the account answers.
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 15, kTimeoutMs);

    // The account information comes back without a result.
    QVERIFY(answerAlso(
        {{QStringLiteral("getAccountInfo"), QJsonObject {{QStringLiteral("result"), QJsonValue::Null}}}}));
    // getAccountInfo now answers with a null result. After the refresh, the test expects
    // connectionState 17. A refusal in the next step expects 18 instead, and that difference is
    // what the two banners show.
    call("refreshAccount");
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 17, kTimeoutMs);
    grab(QStringLiteral("MainView-serverfailing"));

    // The server refuses it.
    QVERIFY(
        answerAlso({{QStringLiteral("getAccountInfo"), rpcError(-32000, QStringLiteral("Internal error"))}}));
    call("refreshAccount");
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 18, kTimeoutMs);
    grab(QStringLiteral("MainView-servicerefused"));

    // Every call refused for its token, however often a new one is had: the
    // session ends after a few renewals.
    const QJsonObject tokenInvalid =
        rpcError(-32001, QStringLiteral("Token is invalid"),
                 QJsonObject {{QStringLiteral("code"), QStringLiteral("TOKEN_INVALID")}});
    // Every method except getToken answers with the TOKEN_INVALID error. Tokens are still handed
    // out, but each one is refused straight away.
    QJsonObject refusedEverything = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    QJsonObject methods = refusedEverything.value(QStringLiteral("methods")).toObject();
    for (auto it = methods.begin(); it != methods.end(); ++it) {
        if (it.key() != QLatin1String("getToken"))
            it.value() = tokenInvalid;
    }
    refusedEverything.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(refusedEverything));
    // Counted before the refresh, so the check after the session ends counts only the renewals
    // that this refusal caused.
    const qsizetype tokensBefore = m_standIn.bodiesOf(QStringLiteral("getToken")).size();
    // The renewals wait longer each time, and so does the session before it
    // asks again for the account information refused meanwhile. The
    // pictures are of what follows, so the pauses end at once; the session
    // still ends after as many renewals.
    setSessionRetries(pauseEndingAtOnce());
    // The token accessor lives in the interactor, so its pause is replaced from that side, just as
    // the retry pause is by setSessionRetries.
    FacadeWork::runAndWait([](Interactor::Interactor &facade) {
        using JsonRpcApi::v2::Token::Accessor;
        Accessor::instance(&facade.softphoneapiV2())->setPauseSeam(pauseEndingAtOnce());
    });
    // Sets off the refusals. The session ends once the renewals run out, which is when appState
    // leaves the signed-in value.
    call("refreshAccount");
    // Every renewal and every retry is still a round trip to the stand-in.
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 2, kTimeoutMs);
    // The product's retry pause is put back once the session has ended, before the sign-in that
    // closes this case.
    setSessionRetries({});
    QTRY_COMPARE_WITH_TIMEOUT(window("signInState").toInt(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("ActivationView-sessionended"));
    // The password went out a few times, not once a second.
    QVERIFY(m_standIn.bodiesOf(QStringLiteral("getToken")).size() - tokensBefore <= 6);
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);

    // Only the default token answer is needed here. setToken rebuilds the whole scenario, so the
    // token refusals are gone as well.
    QVERIFY(setToken(tokenAnswer(QStringLiteral("T1"))));
    call("signIn", kWebLogin, kWebPassword);
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 3, kTimeoutMs);
    QVERIFY(LineRegistration::waitForRegisteredLine());
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 15, kTimeoutMs);
}

// Signed out: the sign-in page lists the account and offers it again.
void tst_Screenshots::signInWithSavedAccount()
{
    // Queued as an action for the interactor, the same way the program signs out, so the saved
    // account stays listed on the sign-in page.
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_AccountDeactivator);
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 2, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("signInState").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("ActivationView-saved"));
}

// The operator hands out a line the registrar does not know of: signed in,
// but the line is not connected.
void tst_Screenshots::mainViewNotConnected()
{
    // The registrar never answers: after its time the line gives up. The
    // picture is of what follows, so the time is not waited out.
    setRegistrationLimit(pauseEndingAtOnce());
    // A free UDP port that nothing listens on goes into the sip_id. The line therefore registers
    // against a port that never answers.
    QVERIFY(setToken(tokenAnswer(QStringLiteral("T1")), PeerProcess::freeUdpPort()));
    call("signIn", kWebLogin, kWebPassword);
    QTRY_COMPARE_WITH_TIMEOUT(window("appState").toInt(), 3, kTimeoutMs);
    // Waits for the not-connected state, which follows the registration limit that
    // pauseEndingAtOnce ends at the next turn.
    QTRY_COMPARE_WITH_TIMEOUT(window("connectionState").toInt(), 8, kTimeoutMs);
    // The line keeps trying the silent registrar. The limit stays ended at
    // once, so that the pages that follow show the line not connected
    // whenever they are drawn, not connecting during a later try.
    grab(QStringLiteral("MainView-notconnected"));
}

void tst_Screenshots::setSessionRetries(const Platform::PauseSeam &pause)
{
    // Stays false if the interactor's account controller is not a KovAccountController. The check
    // after the run then fails.
    bool found = false;
    FacadeWork::runAndWait([pause, &found](Interactor::Interactor &facade) {
        auto *controller = qobject_cast<KovAccountController *>(&facade.accountController());
        found = controller;
        if (!controller)
            return;
        KovAccountController::RetryTimer timer;
        // An empty pause leaves timer default-constructed, and setRetryTimer is given that empty
        // function.
        if (pause) {
            // Turns the controller's millisecond int into std::chrono::milliseconds for the pause.
            timer = [pause](int pauseMs, std::function<void()> retry, QObject *scope) {
                pause(std::chrono::milliseconds(pauseMs), std::move(retry), scope);
            };
        }
        controller->setRetryTimer(std::move(timer));
    });
    QVERIFY(found);
}

void tst_Screenshots::setRegistrationLimit(PhoneActivationObserver::Timer timer)
{
    // Runs on the interactor's side and waits there, so the registration limit has been replaced
    // before the next sign-in starts.
    FacadeWork::runAndWait([timer = std::move(timer)](Interactor::Interactor &facade) {
        facade.phoneActivationObserver().setTimer(timer);
    });
}

void tst_Screenshots::startPages()
{
    // Shown directly by URL without any back-end state behind them, so the pictures show only what
    // the pages draw by themselves.
    call("showPage", QStringLiteral("qrc:/qml/views/SplashView.qml"));
    grab(QStringLiteral("SplashView-starting"));
    call("showPage", QStringLiteral("qrc:/qml/views/MigrationDBView.qml"));
    grab(QStringLiteral("MigrationDBView-updating"));
}

// The contacts tab of the signed-in administrator: the company has nobody yet.
void tst_Screenshots::contactsEmpty()
{
    // Back on the main view after startPages replaced it with the splash and migration pages.
    call("showPage", QStringLiteral("qrc:/qml/views/MainView.qml"));
    // Any value of zero or more is accepted. This only waits until the main view answers
    // connectionState again.
    QTRY_VERIFY_WITH_TIMEOUT(window("connectionState").toInt() >= 0, kTimeoutMs);
    call("showContacts");
    QTRY_COMPARE_WITH_TIMEOUT(window("contactRows").toInt(), 0, kTimeoutMs);
    // The searching flag must be off and the empty state on, so the picture is the settled empty
    // list rather than a list still loading.
    QTRY_VERIFY_WITH_TIMEOUT(!window("contactsSearching").toBool(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("officeEmptyStateShown").toBool(), kTimeoutMs);
    grab(QStringLiteral("ContactsView-empty"));

    // The company's list cannot be fetched: the page says so.
    QVERIFY(answerAlso(
        {{QStringLiteral("getWorkplaceList"), QJsonObject {{QStringLiteral("result"), QJsonValue::Null}}}}));
    // The count before the reload lets the wait below tell a new request apart from the ones
    // already made.
    const qsizetype asked = m_standIn.bodiesOf(QStringLiteral("getWorkplaceList")).size();
    call("reloadWorkplaces");
    QTRY_VERIFY_WITH_TIMEOUT(m_standIn.bodiesOf(QStringLiteral("getWorkplaceList")).size() > asked,
                             kTimeoutMs);
    // The request reaching the server is not yet its answer on the page.
    QTRY_VERIFY_WITH_TIMEOUT(window("contactsLoadFailed").toBool(), kTimeoutMs);
    grab(QStringLiteral("ContactsView-failed"));
}

void tst_Screenshots::contactsFilled()
{
    // One company workplace as getWorkplaceList lists it. The last one has an empty position.
    const auto record = [](qint64 id, const QString &name, const QString &position, const QString &dialId) {
        return QJsonObject {{QStringLiteral("workplace_id"), id},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("position"), position},
                            {QStringLiteral("dial_id"), dialId}};
    };
    // Taken from a fresh default scenario, so overrides from contactsEmpty, such as the null
    // workplace list, are dropped.
    QJsonObject methods =
        scenario(m_sipPort, tokenAnswer(QStringLiteral("T1"))).value(QStringLiteral("methods")).toObject();
    methods.insert(QStringLiteral("getWorkplaceList"),
                   result({{QStringLiteral("records_list"),
                            QJsonArray {record(8589934593, QStringLiteral("Anna Petrova"),
                                               QStringLiteral("Head of sales"), QStringLiteral("101")),
                                        record(8589934594, QStringLiteral("Boris Ivanov"),
                                               QStringLiteral("Support engineer"), QStringLiteral("102")),
                                        record(8589934595, QStringLiteral("Carla Mendes"),
                                               QStringLiteral("Accountant"), QStringLiteral("103")),
                                        record(8589934596, QStringLiteral("Dmitry Orlov"),
                                               QStringLiteral("Logistics"), QStringLiteral("104")),
                                        record(8589934597, QStringLiteral("Elena Smirnova"),
                                               QStringLiteral("Office manager"), QStringLiteral("105")),
                                        record(8589934598, QStringLiteral("Fyodor Kuznetsov"),
                                               QStringLiteral("Director"), QStringLiteral("106")),
                                        record(8589934599, QStringLiteral("Galina Popova"), QString(),
                                               QStringLiteral("107"))}}}));
    QVERIFY(m_standIn.setScenario({{QStringLiteral("methods"), methods}}));
    call("reloadWorkplaces");
    // The own workplace is not listed.
    QTRY_COMPARE_WITH_TIMEOUT(window("contactRows").toInt(), 6, kTimeoutMs);
    grab(QStringLiteral("ContactsView-filled"));

    // The administrator is shown where a colleague's workplace is added.
    leaveOnlyHint(QStringLiteral("addContactHint"));
    // The tutorial has to be showing and have text before the picture, since the hint comes up
    // only once its target is on screen.
    QTRY_VERIFY_WITH_TIMEOUT(Utility::Tutorial::Manager::instance()->tutorialOnShow(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("shownHintText").toString().isEmpty(), kTimeoutMs);
    grab(QStringLiteral("TutorialHint-addContact"));
    closeHint();
    QTRY_VERIFY_WITH_TIMEOUT(window("shownHintText").toString().isEmpty(), kTimeoutMs);
}

void tst_Screenshots::contactsSearching()
{
    call("searchContacts", QStringLiteral("d"));
    // Checked straight after the call with no waiting, so the search has to report that it is
    // searching from the moment it starts.
    QVERIFY(window("contactsSearching").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!window("contactsSearching").toBool(), kTimeoutMs);
    // The test expects two of the six colleagues to match "d".
    QTRY_COMPARE_WITH_TIMEOUT(window("contactRows").toInt(), 2, kTimeoutMs);
    // The grab waits longer than a search takes: the placeholder is held for it.
    call("holdSearchPlaceholder", true);
    // With the placeholder held, the grab can wait for the window to settle and still catch the
    // searching state.
    grab(QStringLiteral("ContactsView-searching"));
    call("holdSearchPlaceholder", false);
    grab(QStringLiteral("ContactsView-found"));
    // A term that matches no one, giving the no-results state once the search ends with zero rows.
    call("searchContacts", QStringLiteral("zebra"));
    QTRY_VERIFY_WITH_TIMEOUT(window("contactsSearching").toBool(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("contactsSearching").toBool(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("contactRows").toInt(), 0, kTimeoutMs);
    grab(QStringLiteral("ContactsView-noresults"));
    // Clearing the search leaves the full list for contactCards.
    call("searchContacts", QString());
}

void tst_Screenshots::contactCards()
{
    // The id 8589934594 is the second workplace record of contactsFilled, so the card is a
    // colleague's workplace.
    call("openMainPage", QStringLiteral("qrc:/qml/views/ContactProfileView.qml"),
         QVariantMap {{QStringLiteral("contactIdent"),
                       QVariant::fromValue(Model::Contacts::Identity {2, QStringLiteral("8589934594")})},
                      {QStringLiteral("fromScreen"), QStringLiteral("contacts_view")}});
    QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), QStringLiteral("contactProfileView"), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageReady").toBool(), kTimeoutMs);
    grab(QStringLiteral("ContactProfileView-workplace"));
    // The calls with the colleague, from the card: none yet.
    call("openCardCalls");
    QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), QStringLiteral("contactCallsHistoryView"),
                              kTimeoutMs);
    // No calls with this colleague were added to the history, so this list shows its empty state.
    grab(QStringLiteral("ContactCallsHistoryView-empty"));
    call("showContacts");
    // "ab-1" is the id of the personal entry inserted into the address book in initTestCase.
    call("openMainPage", QStringLiteral("qrc:/qml/views/ContactProfileView.qml"),
         QVariantMap {{QStringLiteral("contactIdent"),
                       QVariant::fromValue(Model::Contacts::Identity {1, QStringLiteral("ab-1")})},
                      {QStringLiteral("fromScreen"), QStringLiteral("contacts_view")}});
    QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), QStringLiteral("contactProfileView"), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageReady").toBool(), kTimeoutMs);
    grab(QStringLiteral("ContactProfileView-personal"));
    call("showContacts");
}

// A colleague of the company list rings and talks: the call screen names
// them, with their face.
void tst_Screenshots::colleagueCallScreens()
{
    // Set again because the call scenes below end with lines that leave through m_linePauses.
    holdLinePauses();
    call("callScene", QStringLiteral("colleagueringing"));
    QTRY_VERIFY_WITH_TIMEOUT(callLineCount() > 0, kTimeoutMs);
    // The expected name belongs to the record with dial id 103 in contactsFilled. The name only
    // appears once the workplace list has answered.
    QTRY_COMPARE_WITH_TIMEOUT(callPartyName(), QStringLiteral("Carla Mendes"), kTimeoutMs);
    grab(QStringLiteral("CurrentCallsView-colleague-incoming"));
    call("callScene", QStringLiteral("colleagueconnected"));
    QTRY_COMPARE_WITH_TIMEOUT(callPartyName(), QStringLiteral("Carla Mendes"), kTimeoutMs);
    grab(QStringLiteral("CurrentCallsView-colleague-connected"));
    call("callScene", QStringLiteral("hide"));
    grab(QStringLiteral("MainView-returntocall-colleague"));
    // Ends the colleague's call by its id and waits until both the lines and the call screen are
    // gone.
    endCallsAndWait({QStringLiteral("shot-colleague")});
    call("showContacts");
}

// A picture of a person-like shape, cropped for the own avatar.
void tst_Screenshots::cropPage()
{
    // The picture is 900 by 600 with a vertical gradient. It has three filled ellipses: hair, a
    // face drawn over it, and a body whose centre at y 640 lies below the 600-pixel bottom, so
    // only its upper part shows.
    QImage picture(900, 600, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 600);
        sky.setColorAt(0, QColor(0x8e, 0xc5, 0xfc));
        sky.setColorAt(1, QColor(0xe0, 0xc3, 0xfc));
        painter.fillRect(picture.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x5d, 0x40, 0x37));
        painter.drawEllipse(QPointF(450, 250), 120, 140);
        painter.setBrush(QColor(0xf1, 0xc2, 0x7d));
        painter.drawEllipse(QPointF(450, 270), 95, 115);
        painter.setBrush(QColor(0x1e, 0x88, 0xe5));
        painter.drawEllipse(QPointF(450, 640), 230, 220);
    }
    // Saved under m_work, which is removed with the temporary folder after the run. The crop page
    // opens it through a file URL.
    const QString path = m_work.filePath(QStringLiteral("portrait.png"));
    QVERIFY(picture.save(path));
    call("openMainPage", QStringLiteral("qrc:/qml/views/CropImageView.qml"),
         QVariantMap {{QStringLiteral("source"), QUrl::fromLocalFile(path).toString()}});
    QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), QStringLiteral("cropImageView"), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageReady").toBool(), kTimeoutMs);
    grab(QStringLiteral("CropImageView-photo"));
    call("showContacts");
}

// The profile tab of the administrator signed in above, whose company owes
// money.
void tst_Screenshots::profileOfAnAdministratorInDebt()
{
    call("showPage", QStringLiteral("qrc:/qml/views/MainView.qml"));
    // Depth 1 means only the main page is on the stack before the profile tab is shown.
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 1, kTimeoutMs);
    call("showProfileTab");
    QTRY_COMPARE_WITH_TIMEOUT(window("profileName").toString(), QStringLiteral("Anna Petrova"), kTimeoutMs);
    // Checked once, without waiting, because the administrator's user type arrives with the same
    // account information as the name waited for above.
    QVERIFY(window("profileAdmin").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(window("profileHasBalance").toBool(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("profileBundle").toString(), QStringLiteral("Business 10"), kTimeoutMs);
    // The formatted form of the cli_number "+74951230100" that scenario gives the account.
    QTRY_COMPARE_WITH_TIMEOUT(window("profileCallerNumber").toString(), QStringLiteral("+7 (495) 123-01-00"),
                              kTimeoutMs);
    grab(QStringLiteral("ProfileExtView-admin-debt"));
    // Opens the list of caller numbers for one picture and closes it again. Those are the four
    // cliVariants in scenario.
    call("openCallerNumbers", true);
    grab(QStringLiteral("ProfileExtView-admin-callernumbers"));
    call("openCallerNumbers", false);

    // The bell of the header, then the payments of a company that owes.
    leaveOnlyHint(QStringLiteral("notificationIcon"));
    QTRY_VERIFY_WITH_TIMEOUT(Utility::Tutorial::Manager::instance()->tutorialOnShow(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("shownHintText").toString().isEmpty(), kTimeoutMs);
    grab(QStringLiteral("TutorialHint-notifications"));
    closeHint();
    // Brings the payments entry into view before its hint is allowed, since the hint only comes up
    // once its target is on screen.
    call("revealProfileEntry", QStringLiteral("paymentsEntry"));
    // Marks every hint but the balance one as seen, and sets the show delay to zero, as
    // leaveOnlyHint does.
    leaveOnlyHint(QStringLiteral("profileSectionBlanceHint"));
    QTRY_VERIFY_WITH_TIMEOUT(Utility::Tutorial::Manager::instance()->tutorialOnShow(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("shownHintText").toString().isEmpty(), kTimeoutMs);
    grab(QStringLiteral("TutorialHint-balance"));
    closeHint();
    QTRY_VERIFY_WITH_TIMEOUT(window("shownHintText").toString().isEmpty(), kTimeoutMs);
    call("showProfileTab");
}

// The administrator's account page, the help pages, the problem report and
// the developers' pop-up.
void tst_Screenshots::accountAndHelpPages()
{
    // The page name has to match before the standing is read, so the standing belongs to this page
    // and not to the tab below it.
    call("pushOnMain", QStringLiteral("qrc:/qml/views/AccountInfoView.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("accountInfoPage"),
                              kTimeoutMs);
    // In debt but not blocked: the company stays active.
    QTRY_COMPARE_WITH_TIMEOUT(window("accountStanding").toString(), QStringLiteral("active"), kTimeoutMs);
    grab(QStringLiteral("AccountInfoView-active"));
    // A new customer without a contract, then one blocked for debt.
    call("showAccountStanding", int(AccountController::CS_NeedSignContract), int(AccountController::Bought));
    // The standing is forced by controller values rather than by the scenario, to show the two
    // states that the scenario's status does not give.
    QTRY_COMPARE_WITH_TIMEOUT(window("accountStanding").toString(), QStringLiteral("noContract"), kTimeoutMs);
    grab(QStringLiteral("AccountInfoView-nocontract"));
    call("showAccountStanding", int(AccountController::CS_FinBlocked), int(AccountController::Bought));
    QTRY_COMPARE_WITH_TIMEOUT(window("accountStanding").toString(), QStringLiteral("finBlocked"), kTimeoutMs);
    grab(QStringLiteral("AccountInfoView-finblocked"));
    call("showProfileTab");

    call("pushOnMain", QStringLiteral("qrc:/qml/views/SupportView.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("supportPage"), kTimeoutMs);
    // Waits until the support page shows the administrator's version of its content.
    QTRY_VERIFY_WITH_TIMEOUT(window("supportAdmin").toBool(), kTimeoutMs);
    grab(QStringLiteral("SupportView-admin"));

    call("pushOnMain", QStringLiteral("qrc:/qml/views/FAQView.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("faqPage"), kTimeoutMs);
    call("expandFaq");
    grab(QStringLiteral("FAQView-open"));
    call("showProfileTab");

    call("pushOnMain", QStringLiteral("qrc:/qml/views/AboutView.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("aboutPage"), kTimeoutMs);
    grab(QStringLiteral("AboutView-open"));

    call("openPopupOnTop", QStringLiteral("openReport"));
    QTRY_VERIFY_WITH_TIMEOUT(window("popupOpened").toBool(), kTimeoutMs);
    grab(QStringLiteral("ReportProblemPopup-empty"));
    // Typed text for the problem report, so the second picture shows the filled form.
    call("fillReport",
         QStringLiteral("Calls drop after a minute, every time on the second call of the day."));
    grab(QStringLiteral("ReportProblemPopup-filled"));
    // This window's program has no object store to send to.
    call("sendReport");
    // The report's stage has to reach "failed" before the picture.
    QTRY_COMPARE_WITH_TIMEOUT(window("reportStage").toString(), QStringLiteral("failed"), kTimeoutMs);
    grab(QStringLiteral("ReportProblemPopup-notsent"));
    call("closePopup");

    call("openPopupOnTop", QStringLiteral("openDevelopers"));
    QTRY_VERIFY_WITH_TIMEOUT(window("popupOpened").toBool(), kTimeoutMs);
    grab(QStringLiteral("DevelopersPopup-open"));
    call("closePopup");
    call("showProfileTab");
}

// The page without cards, then with a card of every kind, on a window tall
// enough to hold them all.
void tst_Screenshots::notificationCards()
{
    NotificationFixture cards;
    // Starts from no cards. Showing every kind then gives the 13 cards waited for below.
    cards.clear();
    call("pushOnMain", QStringLiteral("qrc:/qml/views/ProfileNotificationView.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(window("cardCount").toInt(), 0, kTimeoutMs);
    grab(QStringLiteral("ProfileNotificationView-empty"));
    cards.showEveryKind();
    QTRY_COMPARE_WITH_TIMEOUT(window("cardCount").toInt(), 13, kTimeoutMs);
    grab(QStringLiteral("ProfileNotificationView-cards"));
    const QSize size = m_window->size();
    // Taller only for this one picture. The old size is restored right after it, so later pictures
    // keep the usual height.
    m_window->resize(size.width(), 2300);
    grab(QStringLiteral("ProfileNotificationView-everykind"));
    m_window->resize(size);
    cards.clear();
    call("showProfileTab");
}

// Every section, on a window tall enough to hold them all.
void tst_Screenshots::settingsEverySection()
{
    call("pushOnMain", QStringLiteral("qrc:/qml/views/SettingsView.qml"));
    // Depth 2 with the main stack not busy means the pushed page is on top and finished loading.
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 2 && !window("mainBusy").toBool(), kTimeoutMs);
    grab(QStringLiteral("SettingsView-top"));
    // The height goes up to 1700 for the picture of every section and is put back at once.
    const QSize size = m_window->size();
    m_window->resize(size.width(), 1700);
    grab(QStringLiteral("SettingsView-all"));
    m_window->resize(size);
    call("showProfileTab");
}

void tst_Screenshots::ownContactProfile()
{
    call("pushOnMain", QStringLiteral("qrc:/qml/views/OwnContactProfileView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 2 && !window("mainBusy").toBool(), kTimeoutMs);
    grab(QStringLiteral("OwnContactProfileView-nophoto"));
    call("showProfileTab");
}

// The company's call records, their filter and the recording service, as an
// administrator sees them.
void tst_Screenshots::callRecords()
{
    QJsonObject withRecords = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    QJsonObject methods = withRecords.value(QStringLiteral("methods")).toObject();
    // Builds the answer for the recording service's status: whether it is active, whether it is
    // blocked, and when its records are to be deleted (null for never).
    const auto status = [](bool active, bool blocked, const QJsonValue &deletion) {
        return result({{QStringLiteral("status"),
                        QJsonObject {{QStringLiteral("isActive"), active},
                                     {QStringLiteral("isBlocked"), blocked},
                                     {QStringLiteral("deleteTimestamp"), deletion}}}});
    };
    const QDate today = QDate::currentDate();
    // One company call record, started daysAgo days back at the given time. A recorded call gets
    // one recording whose id is made from daysAgo and the time.
    const auto record = [&today](int daysAgo, const QString &time, const QString &direction,
                                 const QString &cli, const QString &cld, int seconds, bool recorded) {
        QJsonArray recordings;
        if (recorded)
            recordings.append(QJsonObject {{QStringLiteral("record_h323_conf_id"),
                                            QStringLiteral("shot-%1-%2").arg(daysAgo).arg(time)}});
        return QJsonObject {{QStringLiteral("direction"), direction},
                            {QStringLiteral("cli"), cli},
                            {QStringLiteral("cld"), cld},
                            {QStringLiteral("service"), QStringLiteral("74951230100")},
                            {QStringLiteral("used_quantity"), seconds},
                            {QStringLiteral("start_time"),
                             today.addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd ")) + time},
                            {QStringLiteral("voice_record"), recordings}};
    };
    // Six records over three days, five of them recorded, which matches the list count of 6 waited
    // for below.
    const QJsonArray records {record(0, QStringLiteral("11:42:10"), QStringLiteral("incoming"),
                                     QStringLiteral("79035554433"), QStringLiteral("101"), 312, true),
                              record(0, QStringLiteral("10:05:55"), QStringLiteral("outgoing"),
                                     QStringLiteral("101"), QStringLiteral("74952101010"), 95, true),
                              record(0, QStringLiteral("09:30:02"), QStringLiteral("incoming"),
                                     QStringLiteral("78123334455"), QStringLiteral("101"), 0, false),
                              record(1, QStringLiteral("17:12:40"), QStringLiteral("internal"),
                                     QStringLiteral("101"), QStringLiteral("102"), 48, true),
                              record(1, QStringLiteral("15:01:09"), QStringLiteral("forwarded"),
                                     QStringLiteral("74957001122"), QStringLiteral("79161112233"), 1260,
                                     true),
                              record(3, QStringLiteral("12:20:31"), QStringLiteral("outgoing"),
                                     QStringLiteral("101"), QStringLiteral("88005553535"), 204, true)};
    // Active, not blocked and with no deletion, so the records list opens onto its content.
    methods.insert(QStringLiteral("getVoiceRecordServiceStatus"), status(true, false, QJsonValue::Null));
    // One window of records, then nothing further back.
    methods.insert(QStringLiteral("getCallHistoryListAdmin"),
                   QJsonArray {result({{QStringLiteral("serviceHistoryRecords"), records}}),
                               result({{QStringLiteral("serviceHistoryRecords"), QJsonArray()}})});
    withRecords.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(withRecords));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/RecordsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(ask("topListCount", QStringLiteral("recordsList")).toInt() == 6, kTimeoutMs);
    grab(QStringLiteral("RecordsView-list"));
    call("showProfileTab");

    // Blocked this time, so the page shows the recording service as off once its status has been
    // received.
    methods.insert(QStringLiteral("getVoiceRecordServiceStatus"), status(true, true, QJsonValue::Null));
    withRecords.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(withRecords));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/RecordsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(ask("topViewModelValue", QStringLiteral("statusReceived")).toBool(), kTimeoutMs);
    grab(QStringLiteral("RecordsView-serviceOff"));
    call("showProfileTab");

    // One DID number for the filter to offer. The records and the status stay as above.
    methods.insert(
        QStringLiteral("getDIDNumberList"),
        result({{QStringLiteral("numberList"),
                 QJsonArray {QJsonObject {{QStringLiteral("number"), QStringLiteral("74951230100")}}}}}));
    withRecords.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(withRecords));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/RecordsFilterView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPage").toString() == QStringLiteral("recordsFilterPage"), kTimeoutMs);
    grab(QStringLiteral("RecordsFilterView-empty"));
    call("clickOnTop", QStringLiteral("callTypeChoice"));
    grab(QStringLiteral("RecordsFilterView-callTypes"));
    call("showProfileTab");

    // Deletion is set 12 days from today at midnight, which gives the service page a pending
    // deletion to show.
    const QDateTime deletion(today.addDays(12), QTime(0, 0));
    methods.insert(QStringLiteral("getVoiceRecordServiceStatus"),
                   status(true, false, deletion.toSecsSinceEpoch()));
    withRecords.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(withRecords));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/ServiceRecordsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(ask("topViewModelValue", QStringLiteral("statusReceived")).toBool(), kTimeoutMs);
    grab(QStringLiteral("ServiceRecordsView-deletionPending"));
    call("showProfileTab");
    // Leaves the default scenario for the cases that follow, dropping the record and status
    // answers.
    QVERIFY(setToken(tokenAnswer(QStringLiteral("T1"))));
    call("showProfileTab");
}

void tst_Screenshots::permissionScreens()
{
    call("pushOnMain", QStringLiteral("qrc:/qml/views/UserAccessPermissionsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 2 && !window("mainBusy").toBool(), kTimeoutMs);
    grab(QStringLiteral("UserAccessPermissionsView-granted"));
    call("showProfileTab");
    // The same page as above, with requestLocation passed as a property, so it shows its request
    // for location.
    call("pushOnMainWith", QStringLiteral("qrc:/qml/views/UserAccessPermissionsView.qml"),
         QVariantMap {{QStringLiteral("requestLocation"), true}});
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 2 && !window("mainBusy").toBool(), kTimeoutMs);
    grab(QStringLiteral("UserAccessPermissionsView-location"));
    call("showProfileTab");
    // The interactor's geolocation error: the window's one notice.
    call("openGeolocationWarning");
    // Exactly one alert must be open before the picture.
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("GeolocationNotice-open"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
}

// The services overview, the bundle, the fee's breakdown and the bundles on
// offer, filled from the stand-in; then a failed cancellation and the empty
// states.
void tst_Screenshots::tariffScreens()
{
    // The page name and the billing readiness are checked together, so the picture is the filled
    // services page and not one that is still loading.
    call("pushOnMain", QStringLiteral("qrc:/qml/views/ServicesView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("servicesPage")
                                 && window("billingPageReady").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("ServicesView-filled"));
    // Once the fee is known, its breakdown is pointed at.
    leaveOnlyHint(QStringLiteral("monthlyFeeHint"));
    QTRY_VERIFY_WITH_TIMEOUT(Utility::Tutorial::Manager::instance()->tutorialOnShow(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("shownHintText").toString().isEmpty(), kTimeoutMs);
    grab(QStringLiteral("TutorialHint-monthlyFee"));
    closeHint();
    QTRY_VERIFY_WITH_TIMEOUT(window("shownHintText").toString().isEmpty(), kTimeoutMs);

    call("clickOnTop", QStringLiteral("bundleDetailsEntry"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("bundlePage")
                                 && window("billingPageReady").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("BundleView-filled"));
    // Closing through the model's hideMe returns to the services page, which the next wait checks.
    call("topViewModelCall", QStringLiteral("hideMe"));

    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("servicesPage"), kTimeoutMs);
    call("topViewModelCall", QStringLiteral("showSubscriptionFeeSlot"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("subscriptionFeePage")
                                 && window("billingPageReady").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("SubscriptionFeeView-filled"));
    call("topViewModelCall", QStringLiteral("hideMe"));

    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("servicesPage"), kTimeoutMs);
    call("clickOnTop", QStringLiteral("changeBundleEntry"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("bundleListPage")
                                 && window("billingPageReady").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("BundleListView-filled"));
    // Opens the description of the "start" bundle, the first of the three that tariffOffer lists.
    call("topPageCall", QStringLiteral("showDescription"), QStringLiteral("start"));
    grab(QStringLiteral("BundleListView-details"));
    // Asking to switch to "start" opens one alert for confirmation. The switch itself is not
    // carried out.
    call("topPageCall", QStringLiteral("confirmSwitch"), QStringLiteral("start"));
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("BundleListView-confirm"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
    call("topViewModelCall", QStringLiteral("hideMe"));

    // The server refuses to take the scheduled change back.
    QJsonObject refusing = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    // Everything else keeps its default answer. Only restoreCustomerBundle is refused.
    QJsonObject methods = refusing.value(QStringLiteral("methods")).toObject();
    methods.insert(QStringLiteral("restoreCustomerBundle"), rpcError(-32000, QStringLiteral("Refused")));
    refusing.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(refusing));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("servicesPage"), kTimeoutMs);
    // The button cancels the scheduled move to the bigger bundle. Because the server refuses, the
    // services page shows its billing error.
    call("clickOnTop", QStringLiteral("cancelTransitionButton"));
    QTRY_VERIFY_WITH_TIMEOUT(window("billingErrorShown").toBool(), kTimeoutMs);
    grab(QStringLiteral("ServicesView-error"));

    // Nothing else on offer, and a breakdown without charges.
    methods.insert(
        QStringLiteral("getAvailableBundleForCustomer"),
        result({{QStringLiteral("digest"), tariffDigest()}, {QStringLiteral("bundleList"), QJsonArray()}}));
    // restoreCustomerBundle stays refused, and the offer list now also comes back empty with its
    // digest.
    refusing.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(refusing));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/BundleListView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("bundleListPage"),
                             kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window("mainBusy").toBool(), kTimeoutMs);
    grab(QStringLiteral("BundleListView-empty"));
    call("topViewModelCall", QStringLiteral("hideMe"));
    call("pushOnMain", QStringLiteral("qrc:/qml/views/SubscriptionFeeView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("subscriptionFeePage")
                                 && !window("mainBusy").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("SubscriptionFeeView-empty"));
    // The default scenario is back, without the refusal and the empty offer, before the profile
    // tab is shown again.
    QVERIFY(setToken(tokenAnswer(QStringLiteral("T1"))));
    call("showProfileTab");
}

// The company's call statistics, its plot, its filter, and a period the
// server fails for or had no calls in.
void tst_Screenshots::reportScreens()
{
    call("pushOnMain", QStringLiteral("qrc:/qml/views/AnalyticsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("analyticsPage")
                                 && window("billingPageReady").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("AnalyticsView-filled"));
    // Changes the report's ranges and then waits for the billing page to be ready again before
    // scrolling.
    call("setTopRanges", 0, 4);
    QTRY_VERIFY_WITH_TIMEOUT(window("billingPageReady").toBool(), kTimeoutMs);
    // Scrolled to the end for the plot's picture, then back to the top, so the filter button is
    // where clickOnTop expects it.
    call("scrollTopTo", 1.0);
    grab(QStringLiteral("AnalyticsView-plot"));
    call("scrollTopTo", 0.0);

    call("clickOnTop", QStringLiteral("filterButton"));
    QTRY_VERIFY_WITH_TIMEOUT(window("topPageName").toString() == QStringLiteral("analyticsFilterPage")
                                 && !window("mainBusy").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("AnalyticsFilterView-default"));
    call("openOnTop", QStringLiteral("periodWheel"));
    grab(QStringLiteral("AnalyticsFilterView-period"));
    call("closePopupsOnTop");
    call("topViewModelCall", QStringLiteral("hideMe"));
    QTRY_COMPARE_WITH_TIMEOUT(window("topPageName").toString(), QStringLiteral("analyticsPage"), kTimeoutMs);

    // A period without calls.
    QJsonObject quiet = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    QJsonObject methods = quiet.value(QStringLiteral("methods")).toObject();
    // Only the counts of zero, with no daily or hourly maps and no workplace table, make the
    // report's empty state.
    methods.insert(QStringLiteral("getAdminCallAnalytics"), result(callCounts(0, 0, 0)));
    quiet.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(quiet));
    call("setTopRanges", 1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window("billingPageReady").toBool(), kTimeoutMs);
    grab(QStringLiteral("AnalyticsView-empty"));

    // The server fails.
    methods.insert(QStringLiteral("getAdminCallAnalytics"), rpcError(-32000, QStringLiteral("Internal")));
    quiet.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(quiet));
    // Changes the ranges again so a new request is sent and meets the error. The page has to be
    // both ready and showing the error.
    call("setTopRanges", 5, 5);
    QTRY_VERIFY_WITH_TIMEOUT(window("billingPageReady").toBool() && window("billingErrorShown").toBool(),
                             kTimeoutMs);
    grab(QStringLiteral("AnalyticsView-error"));
    // The default scenario is back before leaving the report, so the analytics answer is no longer
    // an error.
    QVERIFY(setToken(tokenAnswer(QStringLiteral("T1"))));
    call("showProfileTab");
}

// The same person made an employee: no company money on the profile.
void tst_Screenshots::profileOfAUser()
{
    QJsonObject asUser = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    QJsonObject methods = asUser.value(QStringLiteral("methods")).toObject();
    // The same account as a plain user: no cli_number and no personal_account, with a position
    // added.
    QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934593)},
                      {QStringLiteral("user_type"), QStringLiteral("user")},
                      {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                      {QStringLiteral("name"), QStringLiteral("Anna Petrova")},
                      {QStringLiteral("position"), QStringLiteral("Sales manager")},
                      {QStringLiteral("dial_id"), QStringLiteral("101")}};
    methods.insert(QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}}));
    asUser.insert(QStringLiteral("methods"), methods);
    QVERIFY(m_standIn.setScenario(asUser));
    // Any alert left open is closed before the refresh, so it cannot sit over the profile's
    // picture.
    call("closeAlerts");
    call("refreshAccount");
    QTRY_VERIFY_WITH_TIMEOUT(!window("profileAdmin").toBool(), kTimeoutMs);
    grab(QStringLiteral("ProfileExtView-user"));

    // A colleague tops up nothing: the payments' hint never queues.
    Utility::Tutorial::Manager *manager = Utility::Tutorial::Manager::instance();
    leaveOnlyHint(QStringLiteral("profileSectionBlanceHint"));
    // The balance hint never starts its timer for a plain user. tutorialOnShow staying false
    // confirms it never came up.
    QTRY_VERIFY_WITH_TIMEOUT(!manager->timerStarted(), kTimeoutMs);
    QVERIFY(!manager->tutorialOnShow());
    closeHint();
}

// The administrator's blacklists: no numbers yet, the numbers by kind, a
// caller from the history added to them, and one number's blocked callers.
void tst_Screenshots::blacklistPages()
{
    // One company number as the blacklist pages list it: always active and named "Office".
    const auto entry = [](const QString &number, const QString &kind) {
        return QJsonObject {{QStringLiteral("number"), number},
                            {QStringLiteral("ctype"), kind},
                            {QStringLiteral("status"), QStringLiteral("active")},
                            {QStringLiteral("name"), QStringLiteral("Office")}};
    };
    const auto numberList = [](const QJsonArray &numbers) {
        return result({{QStringLiteral("numberList"), numbers}});
    };
    const QJsonObject methods =
        scenario(m_sipPort, tokenAnswer(QStringLiteral("T1"))).value(QStringLiteral("methods")).toObject();
    // Adds the blacklist answers to the default methods. Since it starts from the same copy each
    // time, one call's answers never carry over into the next.
    const auto answer = [&](const QJsonObject &blacklistMethods) {
        QJsonObject all = methods;
        for (auto it = blacklistMethods.begin(); it != blacklistMethods.end(); ++it)
            all.insert(it.key(), it.value());
        return m_standIn.setScenario({{QStringLiteral("methods"), all}});
    };
    // Always from the profile tab, waiting for the page by its object name and until it is no
    // longer busy.
    const auto open = [this](const QString &page, const QString &objectName, const QVariantMap &properties) {
        call("showProfileTab");
        call("openMainPage", page, properties);
        QTRY_COMPARE_WITH_TIMEOUT(window("topPage").toString(), objectName, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window("topPageBusy").toBool(), kTimeoutMs);
    };
    // Nothing left open over the pages by the cases before.
    call("closeMainPopUps");
    // Both kinds of overlay are closed and counted to zero, so the first blacklist picture shows
    // only the page.
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("mainPopUpCount").toInt(), 0, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
    const QString listPage = QStringLiteral("qrc:/qml/views/BlacklistView.qml");
    const QString numberPage = QStringLiteral("qrc:/qml/views/NumberBlacklistView.qml");

    // Empty DID and free-number lists give the blacklist page its state with no numbers.
    QVERIFY(answer({{QStringLiteral("getDIDNumberList"), numberList({})},
                    {QStringLiteral("getFreeNumberList"), numberList({})}}));
    open(listPage, QStringLiteral("blacklistView"), {});
    grab(QStringLiteral("BlacklistView-empty"));

    // Three DID numbers and one free number, three blocked callers for each number, and a refused
    // addToBlackListByNumbers, which the save below meets.
    const QJsonObject filled {
        {QStringLiteral("getDIDNumberList"),
         numberList({entry(QStringLiteral("74951230100"), QStringLiteral("DID")),
                     entry(QStringLiteral("74951230150"), QStringLiteral("DID")),
                     entry(QStringLiteral("78124440011"), QStringLiteral("DID"))})},
        {QStringLiteral("getFreeNumberList"),
         numberList({entry(QStringLiteral("88001230100"), QStringLiteral("Free"))})},
        {QStringLiteral("getBlackListByNumber"),
         QJsonObject {{QStringLiteral("result"),
                       QJsonArray {QStringLiteral("+79035554433"), QStringLiteral("+74959876543"),
                                   QStringLiteral("88005553535")}}}},
        {QStringLiteral("addToBlackListByNumbers"), rpcError(-32000, QStringLiteral("Server error"))}};
    QVERIFY(answer(filled));
    open(listPage, QStringLiteral("blacklistView"), {});
    grab(QStringLiteral("BlacklistView-filled"));

    // Opened with a caller's number from the history, so the page is in its state for adding that
    // number.
    open(listPage, QStringLiteral("blacklistView"),
         {{QStringLiteral("number"), QStringLiteral("+79161112233")}});
    grab(QStringLiteral("BlacklistView-add"));
    // Saving meets the refused addToBlackListByNumbers, which gives the one alert waited for.
    call("saveBlacklist");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("BlacklistView-error"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);

    open(numberPage, QStringLiteral("numberBlacklistView"),
         {{QStringLiteral("number"), QStringLiteral("74951230100")}});
    grab(QStringLiteral("NumberBlacklistView-filled"));
    // Picks one of the three blocked callers for the choosing picture.
    call("chooseMasks", QStringList {QStringLiteral("+74959876543")});
    grab(QStringLiteral("NumberBlacklistView-choosing"));

    // The same answers with no blocked callers, for a second number.
    QJsonObject empty = filled;
    empty.insert(QStringLiteral("getBlackListByNumber"),
                 QJsonObject {{QStringLiteral("result"), QJsonArray()}});
    QVERIFY(answer(empty));
    open(numberPage, QStringLiteral("numberBlacklistView"),
         {{QStringLiteral("number"), QStringLiteral("74951230150")}});
    grab(QStringLiteral("NumberBlacklistView-empty"));

    // The same answers again, but the blocked callers cannot be fetched, which opens one alert on
    // the number's page.
    QJsonObject failing = filled;
    failing.insert(QStringLiteral("getBlackListByNumber"), rpcError(-32000, QStringLiteral("Server error")));
    QVERIFY(answer(failing));
    open(numberPage, QStringLiteral("numberBlacklistView"),
         {{QStringLiteral("number"), QStringLiteral("74951230150")}});
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    grab(QStringLiteral("NumberBlacklistView-error"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);
    call("showProfileTab");
}

bool tst_Screenshots::answerAlso(const QJsonObject &methods)
{
    // Starts from a fresh default scenario on each call. For example,
    // answerAlso(filledNumberLists()) drops the empty lists that an earlier
    // answerAlso(numberLists({}, {})) had set.
    QJsonObject all = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
    QJsonObject answered = all.value(QStringLiteral("methods")).toObject();
    for (auto it = methods.begin(); it != methods.end(); ++it)
        answered.insert(it.key(), it.value());
    all.insert(QStringLiteral("methods"), answered);
    return m_standIn.setScenario(all);
}

void tst_Screenshots::openOnMain(const QString &url, const QVariantMap &properties)
{
    call("showProfileTab");
    // Depth 1 and not busy before the push, then depth 2 and not busy after it, so the page is on
    // top and finished loading.
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 1 && !window("mainBusy").toBool(), kTimeoutMs);
    call("pushOnMainWith", url, properties);
    QTRY_VERIFY_WITH_TIMEOUT(window("mainDepth").toInt() == 2 && !window("mainBusy").toBool(), kTimeoutMs);
}

namespace {

QJsonObject companyNumber(const QString &number, const QString &type, const QString &description,
                          qint64 deleteTimestamp = 0)
{
    // A number with a zero deleteTimestamp is "active" and has no delete_timestamp key. A non-zero
    // one makes it "deleted" with that key. Each number has a monthly license fee of 350.
    QJsonObject entry {
        {QStringLiteral("number"), number},
        {QStringLiteral("name"), QStringLiteral("Office")},
        {QStringLiteral("status"), deleteTimestamp ? QStringLiteral("deleted") : QStringLiteral("active")},
        {QStringLiteral("ctype"), type},
        {QStringLiteral("description"), description},
        {QStringLiteral("license_fee"),
         QJsonObject {{QStringLiteral("price"),
                       QJsonObject {{QStringLiteral("value"), 350},
                                    {QStringLiteral("currency"), QStringLiteral("RUB")}}}}}};
    if (deleteTimestamp)
        entry.insert(QStringLiteral("delete_timestamp"), deleteTimestamp);
    return entry;
}

QJsonObject numberLists(const QJsonArray &free, const QJsonArray &did, const QJsonArray &def = {})
{
    // The three number lists that the numbers pages ask for. The DEF list is left empty unless
    // given.
    return {{QStringLiteral("getFreeNumberList"), result({{QStringLiteral("numberList"), free}})},
            {QStringLiteral("getDIDNumberList"), result({{QStringLiteral("numberList"), did}})},
            {QStringLiteral("getDEFNumberList"), result({{QStringLiteral("numberList"), def}})}};
}

QJsonObject filledNumberLists()
{
    // Due for deletion at the end of the month.
    const qint64 due = QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toSecsSinceEpoch() - 1;
    // One free number and three DID numbers. The last DID has no description and a deletion moment
    // one second before a local midnight.
    return numberLists(
        {companyNumber(QStringLiteral("88001230100"), QStringLiteral("Free"), QStringLiteral("Hotline"))},
        {companyNumber(QStringLiteral("74951230100"), QStringLiteral("DID"), QStringLiteral("Main office")),
         companyNumber(QStringLiteral("74951230150"), QStringLiteral("DID"), QStringLiteral("Sales")),
         companyNumber(QStringLiteral("74951230177"), QStringLiteral("DID"), QString(), due)});
}

// A nested price object, for example price(500) gives {"price": {"value": 500, "currency":
// "RUB"}}.
QJsonObject price(double value)
{
    return {{QStringLiteral("price"),
             QJsonObject {{QStringLiteral("value"), value},
                          {QStringLiteral("currency"), QStringLiteral("RUB")}}}};
}

// One number for sale, with 500 to connect, 350 a month and 0 for mgp.
QJsonObject offer(const QString &number)
{
    return {{QStringLiteral("number"), number},
            {QStringLiteral("type"), QStringLiteral("simple")},
            {QStringLiteral("initial_payment"), price(500)},
            {QStringLiteral("license_fee"), price(350)},
            {QStringLiteral("mgp"), price(0)}};
}

} // namespace

// The company's numbers of the administrator signed in above: none yet, a
// few with one due for deletion, and a list the server failed to give.
void tst_Screenshots::numbersPages()
{
    QVERIFY(answerAlso(numberLists({}, {})));
    openOnMain(QStringLiteral("qrc:/qml/views/NumbersView.qml"));
    // Waits for the model's busy flag to clear rather than for a count, since the empty lists give
    // no rows to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("busy").toBool(), kTimeoutMs);
    grab(QStringLiteral("NumbersView-empty"));

    QVERIFY(answerAlso(filledNumberLists()));
    // Loads again on the page already open, so the filled answers are fetched without pushing the
    // page a second time.
    call("callTopViewModel", QStringLiteral("loadNumbers"));
    QTRY_COMPARE_WITH_TIMEOUT(topItem(QStringLiteral("numbersList"), "count").toInt(), 3, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("busy").toBool(), kTimeoutMs);
    grab(QStringLiteral("NumbersView-filled"));

    // Only the DID list fails. The model's loadFailed flag is what the error picture waits for.
    QJsonObject failing = filledNumberLists();
    failing.insert(QStringLiteral("getDIDNumberList"), rpcError(-32000, QStringLiteral("Internal error")));
    QVERIFY(answerAlso(failing));
    call("callTopViewModel", QStringLiteral("loadNumbers"));
    QTRY_VERIFY_WITH_TIMEOUT(topViewModel("loadFailed").toBool(), kTimeoutMs);
    grab(QStringLiteral("NumbersView-error"));
    call("showProfileTab");
}

void tst_Screenshots::serviceNumbersAndDescription()
{
    QVERIFY(answerAlso(filledNumberLists()));
    openOnMain(QStringLiteral("qrc:/qml/views/ServiceCityNumbers.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("loading").toBool(), kTimeoutMs);
    // The three DID numbers of filledNumberLists are the rows expected on the city numbers page.
    QTRY_COMPARE_WITH_TIMEOUT(topItem(QStringLiteral("serviceNumbers"), "count").toInt(), 3, kTimeoutMs);
    grab(QStringLiteral("ServiceCityNumbers-filled"));

    QVERIFY(answerAlso(numberLists({}, {})));
    openOnMain(QStringLiteral("qrc:/qml/views/Service8800Numbers.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("loading").toBool(), kTimeoutMs);
    grab(QStringLiteral("Service8800Numbers-empty"));

    // Only the DEF list fails, which is the list the mobile numbers page waits on.
    QJsonObject failing = numberLists({}, {});
    failing.insert(QStringLiteral("getDEFNumberList"), rpcError(-32000, QStringLiteral("Internal error")));
    QVERIFY(answerAlso(failing));
    openOnMain(QStringLiteral("qrc:/qml/views/ServiceMobileNumbers.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(topItem(QStringLiteral("serviceNumbersFailed"), "visible").toBool(), kTimeoutMs);
    grab(QStringLiteral("ServiceMobileNumbers-error"));

    // The page opens on the details of the second DID number, the same as in filledNumberLists.
    const QVariantMap info {{QStringLiteral("number"), QStringLiteral("74951230150")},
                            {QStringLiteral("ctype"), QStringLiteral("DID")},
                            {QStringLiteral("description"), QStringLiteral("Sales")}};
    openOnMain(QStringLiteral("qrc:/qml/views/EditNumberView.qml"), {{QStringLiteral("numberInfo"), info}});
    grab(QStringLiteral("EditNumberView-filled"));
    call("showProfileTab");
}

// Buying a landline number: regions without offers, offers, and regions the
// server failed to give.
void tst_Screenshots::purchasePages()
{
    // Two regions, each mapped to its city code.
    const QJsonObject regions = result({{QStringLiteral("Moscow"), QStringLiteral("495")},
                                        {QStringLiteral("Saint Petersburg"), QStringLiteral("812")}});
    QVERIFY(answerAlso({{QStringLiteral("getCityCodeConformity"), regions},
                        {QStringLiteral("getNewNumberListWithPrice"),
                         result({{QStringLiteral("number_list"), QJsonArray()}})}}));
    openOnMain(QStringLiteral("qrc:/qml/views/BuyNumberView.qml"), {{QStringLiteral("type"), 0}});
    QTRY_VERIFY_WITH_TIMEOUT(
        !topViewModel("loadingRegions").toBool() && !topViewModel("loadingPhones").toBool(), kTimeoutMs);
    grab(QStringLiteral("BuyNumberView-empty"));

    // Four numbers on offer, which the offer list is expected to count before the picture.
    QJsonArray offers;
    for (const QString &number : {QStringLiteral("74951112233"), QStringLiteral("74951114455"),
                                  QStringLiteral("74951117788"), QStringLiteral("74951119900")})
        offers.append(offer(number));
    QVERIFY(answerAlso(
        {{QStringLiteral("getCityCodeConformity"), regions},
         {QStringLiteral("getNewNumberListWithPrice"), result({{QStringLiteral("number_list"), offers}})}}));
    openOnMain(QStringLiteral("qrc:/qml/views/BuyNumberView.qml"), {{QStringLiteral("type"), 0}});
    QTRY_COMPARE_WITH_TIMEOUT(topItem(QStringLiteral("offerList"), "count").toInt(), 4, kTimeoutMs);
    grab(QStringLiteral("BuyNumberView-filled"));

    // The region list fails. The page shows its failure notice, which is what the wait below
    // checks.
    QVERIFY(answerAlso(
        {{QStringLiteral("getCityCodeConformity"), rpcError(-32000, QStringLiteral("Internal error"))}}));
    openOnMain(QStringLiteral("qrc:/qml/views/BuyNumberView.qml"), {{QStringLiteral("type"), 0}});
    QTRY_VERIFY_WITH_TIMEOUT(topItem(QStringLiteral("buyNumberFailure"), "visible").toBool(), kTimeoutMs);
    grab(QStringLiteral("BuyNumberView-error"));
    call("showProfileTab");
}

// The payments page: a new company without payments, one in debt with its
// history, and a history the server failed to give.
void tst_Screenshots::paymentsPages()
{
    // The balance is the negative of the amount due, so balance(1250.4) gives -1250.4 with
    // need_pay 1250.4.
    const auto balance = [](double needPay) {
        return result({{QStringLiteral("balance"), -needPay},
                       {QStringLiteral("need_pay"), needPay},
                       {QStringLiteral("currency"), QStringLiteral("RUB")}});
    };
    QVERIFY(answerAlso(
        {{QStringLiteral("getAccountBalance"), balance(0)},
         {QStringLiteral("getPaymentHistory"), result({{QStringLiteral("paymentList"), QJsonArray()}})}}));
    openOnMain(QStringLiteral("qrc:/qml/views/PaymentsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("historyLoading").toBool(), kTimeoutMs);
    grab(QStringLiteral("PaymentsView-empty"));

    QJsonArray payments;
    // Four payments at 0, 21, 38 and 52 days after a fixed moment, with the dates given in
    // milliseconds since the epoch.
    const QDateTime first(QDate(2026, 10, 5), QTime(11, 0));
    for (const auto &[days, amount] :
         {std::pair {0, 3000}, std::pair {21, 1500}, std::pair {38, 5000}, std::pair {52, 700}})
        payments.append(
            QJsonObject {{QStringLiteral("amount"), amount},
                         {QStringLiteral("payment_date"), first.addDays(days).toMSecsSinceEpoch()}});
    QVERIFY(answerAlso(
        {{QStringLiteral("getAccountBalance"), balance(1250.4)},
         {QStringLiteral("getPaymentHistory"), result({{QStringLiteral("paymentList"), payments}})}}));
    openOnMain(QStringLiteral("qrc:/qml/views/PaymentsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(!topViewModel("historyLoading").toBool(), kTimeoutMs);
    // The test expects 1251 for a need_pay of 1250.4, so the model holds the amount due as a whole
    // number above the exact value.
    QTRY_COMPARE_WITH_TIMEOUT(topViewModel("needPayment").toInt(), 1251, kTimeoutMs);
    grab(QStringLiteral("PaymentsView-filled"));
    // Opens the pop-up about a payment made, which the popupOpened wait confirms before the
    // picture.
    call("showPaid");
    QTRY_VERIFY_WITH_TIMEOUT(window("popupOpened").toBool(), kTimeoutMs);
    grab(QStringLiteral("PaymentsView-paid"));
    call("closePopup");

    QVERIFY(answerAlso(
        {{QStringLiteral("getAccountBalance"), balance(0)},
         {QStringLiteral("getPaymentHistory"), rpcError(-32000, QStringLiteral("Internal error"))}}));
    openOnMain(QStringLiteral("qrc:/qml/views/PaymentsView.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(window("openAlertCount").toInt() > 0, kTimeoutMs);
    grab(QStringLiteral("PaymentsView-error"));
    call("closeAlerts");

    // The gateway's page does not answer (nothing listens there); the
    // payment page itself is in the card payment's own pictures.
    openOnMain(QStringLiteral("qrc:/qml/views/PaymentsCardView.qml"),
               {{QStringLiteral("webUrl"), QStringLiteral("http://127.0.0.1:9/payment/?Amount=500.00")}});
    // The page shows its web failure notice. That notice, not the payment page, is what this
    // picture shows.
    QTRY_VERIFY_WITH_TIMEOUT(topItem(QStringLiteral("webFailure"), "visible").toBool(), kTimeoutMs);
    grab(QStringLiteral("PaymentsCardView-unreachable"));
    call("showProfileTab");
}

// The account's calls kept by the operator: the calls tab becomes the cloud
// history, empty, then with calls of every kind, its missed calls, and a
// failed refresh; then the account goes back to the local history.
void tst_Screenshots::cloudHistoryPages()
{
    // Replaces only getCallHistoryListWp in a fresh default scenario and returns whether the
    // scenario was accepted.
    const auto callsAnswer = [this](const QJsonValue &answer) {
        QJsonObject withCalls = scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")));
        QJsonObject methods = withCalls.value(QStringLiteral("methods")).toObject();
        methods.insert(QStringLiteral("getCallHistoryListWp"), answer);
        withCalls.insert(QStringLiteral("methods"), methods);
        return m_standIn.setScenario(withCalls);
    };
    const auto serverCall = [](const QString &id, int minutesAgo, const QString &direction,
                               const QString &cli, const QString &cld, int seconds, const QString &status,
                               bool recorded) {
        // The start time is written as Moscow local time, minutesAgo minutes before now. For
        // example, minutesAgo 70 gives a start one hour and ten minutes earlier.
        const QDateTime start = QDateTime::currentDateTime()
                                    .toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Moscow")))
                                    .addSecs(-60 * qint64(minutesAgo));
        // One call as the server keeps it. A recorded call gets one recording whose id is "r-"
        // followed by the call's id.
        QJsonObject call {
            {QStringLiteral("call_session_id"), id},
            {QStringLiteral("start_time"), start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
            {QStringLiteral("direction"), direction},
            {QStringLiteral("cli"), cli},
            {QStringLiteral("cld"), cld},
            {QStringLiteral("used_quantity"), seconds},
            {QStringLiteral("status"), status}};
        if (recorded)
            call.insert(QStringLiteral("voice_record"),
                        QJsonArray {QJsonObject {
                            {QStringLiteral("record_h323_conf_id"), QStringLiteral("r-") + id}}});
        return call;
    };

    // Alerts and pages are closed before the account switches, so the cloud history tab is shown
    // with nothing over it.
    call("closeAlerts");
    call("closePages");
    QVERIFY(callsAnswer(result({{QStringLiteral("serviceHistoryRecords"), QJsonArray()}})));
    HistoryFixture history;
    // The account switch creates the cloud history object that the window exposes, which the next
    // wait checks for.
    history.useAccount(QStringLiteral("itl"));
    QTRY_VERIFY_WITH_TIMEOUT(window("cloudHistory").value<QObject *>() != nullptr, kTimeoutMs);
    call("showCloudTab", 0);
    QTRY_COMPARE_WITH_TIMEOUT(window("cloudRowCount").toInt(), 0, kTimeoutMs);
    grab(QStringLiteral("CloudHistoryView-empty"));

    const QString own = QStringLiteral("101");
    // Seven calls, two of them "not accepted" incoming calls, which the missed tab is expected to
    // count as 2.
    const QJsonArray calls {
        serverCall(QStringLiteral("s9"), 3, QStringLiteral("incoming"), QStringLiteral("74951234567"), own, 0,
                   QStringLiteral("not accepted"), false),
        serverCall(QStringLiteral("s8"), 25, QStringLiteral("outgoing"), own, QStringLiteral("79031234455"),
                   754, QStringLiteral("accepted"), true),
        serverCall(QStringLiteral("s7"), 70, QStringLiteral("internal"), QStringLiteral("102"), own, 65,
                   QStringLiteral("accepted"), false),
        serverCall(QStringLiteral("s6"), 130, QStringLiteral("incoming"), QStringLiteral("74957654321"), own,
                   3725, QStringLiteral("accepted"), true),
        serverCall(QStringLiteral("s5"), 200, QStringLiteral("incoming"), QStringLiteral("79161112233"), own,
                   0, QStringLiteral("not accepted"), false),
        serverCall(QStringLiteral("s4"), 1500, QStringLiteral("forwarded"), QStringLiteral("74959990011"),
                   QStringLiteral("79035550000"), 42, QStringLiteral("accepted"), false),
        serverCall(QStringLiteral("s3"), 1560, QStringLiteral("outgoing"), own, QStringLiteral("88001230100"),
                   300, QStringLiteral("accepted"), true)};
    // Older periods hold nothing: the list ends.
    QVERIFY(callsAnswer(QJsonArray {result({{QStringLiteral("serviceHistoryRecords"), calls}}),
                                    result({{QStringLiteral("serviceHistoryRecords"), QJsonArray()}})}));
    // A refresh is needed to fetch the filled answer, since the tab loaded the empty list before
    // it was set.
    call("refreshCloud");
    QTRY_COMPARE_WITH_TIMEOUT(window("cloudRowCount").toInt(), 7, kTimeoutMs);
    grab(QStringLiteral("CloudHistoryView-filled"));

    call("showCloudTab", 1);
    QTRY_COMPARE_WITH_TIMEOUT(window("cloudMissedCount").toInt(), 2, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("historyTabsAtRest").toBool(), kTimeoutMs);
    grab(QStringLiteral("CloudHistoryView-missed"));

    call("showCloudTab", 0);
    // The refresh fails with a server error. The case waits for one alert and for the tabs to stop
    // moving.
    QVERIFY(callsAnswer(rpcError(-32000, QStringLiteral("Server error"))));
    call("refreshCloud");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window("historyTabsAtRest").toBool(), kTimeoutMs);
    grab(QStringLiteral("CloudHistoryView-error"));
    call("closeAlerts");
    QTRY_COMPARE_WITH_TIMEOUT(window("openAlertCount").toInt(), 0, kTimeoutMs);

    // Back to the local history for the pages that follow.
    QVERIFY(m_standIn.setScenario(scenario(m_sipPort, tokenAnswer(QStringLiteral("T1")))));
    // Switched back, the cloud history object goes away, which leaves the local history for the
    // pages that follow.
    history.useAccount(QStringLiteral("zel"));
    QTRY_VERIFY_WITH_TIMEOUT(window("cloudHistory").value<QObject *>() == nullptr, kTimeoutMs);
}

// Defines main, which creates the application object after s_sharedContexts has set shared OpenGL
// contexts, then runs the slots in declaration order.
QTEST_MAIN(tst_Screenshots)
#include "tst_screenshots.moc"
