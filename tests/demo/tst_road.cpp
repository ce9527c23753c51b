// The newcomer's road through the program's own window. The program's
// start-up (ProgramWindow over the program's Application, as main() runs
// them) loads the real main QML against the demo network, and the road is
// walked as a person walks it, with the mouse and the keyboard on the window:
// a fresh home, the sign-in page, the demo administrator signing in, the line
// registered, the company's contacts, a colleague who answers called from
// the contacts tab and hung up (the rating asked for then is put off), that
// call in the calls tab, a colleague ringing and being answered and hung up,
// the calls tab's row opening the colleague's card and the card the calls
// with them, a call from the colleague declined, the program's own links
// handed over by a second launch choosing the calls lists (the declined call
// on the missed list), a landline number bought in a region chosen from the
// operator's list, the profile's notification cards, a call from the number
// pad and a colleague answered with the pad still open over the calls tab
// (its hide button then shows the history, tutorial hints live), and signing
// out from the profile.
// Each step leaves <build>/screenshots/road-NN-<step>.png.
//
// Runs under Xvfb (see CMakeLists.txt), so the pictures have Material's
// shader-drawn parts.
#include "../interactor/lineregistration.h"
#include "demonetworkprocess.h"
#include "manualtimer.h"
#include "pulseserver.h"
#include "roadsteps.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowsettling.h"

#include "buynumberviewmodel.h"
#include "callsignalsobserver.h"
#include "debugmessagehandler.h"
#include "mainviewmodel.h"
#include "productapplicationsettings.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "singleinstancechannel.h"
#include "terminationsignalwatcher.h"
#include "tutorialmanager.h"
#include "voicelinemodel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTimeoutMs = 30000;
const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
// The workplace that answers with a tone, and also the colleague who rings.
const QString kAnsweringColleague = QStringLiteral("Ivan Orlov");
const QString kAnsweringNumber = QStringLiteral("103");

// How many workplaces the demo company has.
int companySize()
{
    QFile data(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    if (!data.open(QIODevice::ReadOnly))
        return -1;
    return int(QJsonDocument::fromJson(data.readAll())
                   .object()
                   .value(QStringLiteral("workplaces"))
                   .toArray()
                   .size());
}

// The code the demo company's operator gives a landline region, by its
// English name; empty when it offers no such region.
QString landlineRegionCode(const QString &region)
{
    QFile data(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    if (!data.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject regions =
        QJsonDocument::fromJson(data.readAll()).object().value(QStringLiteral("regions")).toObject();
    return regions.value(QStringLiteral("EN"))
        .toObject()
        .value(QStringLiteral("DID"))
        .toObject()
        .value(region)
        .toString();
}

} // namespace

class tst_Road : public QObject
{
    Q_OBJECT

public:
    tst_Road(QQuickWindow *window, DemoNetworkProcess &network)
        : m_window(window)
        , m_driver(window, QDir(QStringLiteral(ZEL_SCREENSHOT_DIR)), QStringLiteral("road"))
        , m_network(network)
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // In this order: each step takes the window on from where the one before
    // left it.
    void freshHome();
    void signInPage();
    void signIn();
    void mainViewConnected();
    void companyContacts();
    void callFromContacts();
    void callInHistory();
    void colleagueRingsAndIsAnswered();
    void historyRowOpensTheCardAndItsCalls();
    void colleagueRingsAndIsDeclined();
    void ownLinksOpenTheCallLists();
    void buyNumberInARegion();
    void notificationCards();
    void callFromThePadThenTheHistory();
    void signOut();

private:
    QList<QQuickItem *> findAll(const std::function<bool(const QQuickItem *)> &matches,
                                QQuickItem *within = nullptr) const
    {
        return m_driver.findAll(matches, within);
    }
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const
    {
        return m_driver.find(objectName, within);
    }
    // The visible row of the work contacts with that name, else null.
    QQuickItem *officeRow(const QString &name) const;
    // The visible call screen, else null.
    QQuickItem *callScreen() const { return find(QStringLiteral("currentCallsView")); }
    bool click(QQuickItem *item) const { return m_driver.click(item); }
    void type(const QString &text) const { m_driver.type(text); }
    bool scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable) const
    {
        return m_driver.scrollIntoView(item, flickable);
    }
    // A picture of the window, road-NN-<name>.png; `settled` lets
    // transitions and pictures that load end first.
    void grab(int step, const QString &name, bool settled = true);
    // Until the call in front has run a whole second, as its clock on the
    // screen shows, and the engine has seen its sound flow both ways: a call
    // ended before that is followed by the "no media" alert, not by the
    // rating question.
    void talkForASecond();
    void endCallFromTheWindow();
    // Ends every tutorial hint's quiet time that runs now, as a slow road
    // lets it end; false when a hint shows: nothing in view needs one here.
    bool endQuietTimesWithNoHint();

    QQuickWindow *m_window;
    WindowDriver m_driver;
    RoadSteps m_steps;
    DemoNetworkProcess &m_network;
    QStringList m_qmlWarnings;
    // The calls whose sound the engine has seen flow both ways, since the
    // last call ended.
    QSet<QString> m_callsWithSound;
    // The pause before a bought number is told as reserved.
    ManualTimer m_purchasePause;
    // The tutorial hints' quiet time: it ends only where a step ends it, so
    // no hint takes a click the road means for the page.
    ManualTimer m_hintQuiet;
    // The pauses the ended calls' lines asked for before they leave (ended
    // at once here: the call screen closes with the last line).
    QList<std::chrono::milliseconds> m_linePauses;
    // The pauses before the ended calls are reported (a rating asked for, or
    // an alert), ended at once here.
    QList<std::chrono::milliseconds> m_reportPauses;
};

QQuickItem *tst_Road::officeRow(const QString &name) const
{
    const QList<QQuickItem *> found = findAll([&name](const QQuickItem *item) {
        return item->objectName().startsWith(QLatin1String("officeRow"))
            && item->property("name").toString() == name;
    });
    return found.isEmpty() ? nullptr : found.constFirst();
}

void tst_Road::grab(int step, const QString &name, bool settled)
{
    const QString picture = QStringLiteral("road-%1-%2").arg(step, 2, 10, QLatin1Char('0')).arg(name);
    QVERIFY2(m_driver.grab(picture, settled), qPrintable(picture));
}

void tst_Road::talkForASecond()
{
    static const QRegularExpression aSecondOrMore(QStringLiteral("^(\\d+:)?\\d+:\\d\\d$"));
    // Looked up afresh: the call screen is the program's to rebuild.
    const auto statusText = [this] {
        QQuickItem *screen = callScreen();
        QQuickItem *status = screen ? find(QStringLiteral("callStatus"), screen) : nullptr;
        return status ? status->property("text").toString() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        aSecondOrMore.match(statusText()).hasMatch() && statusText() != QLatin1String("0:00"), kTimeoutMs);
    // On a loaded machine the sound may start well after the call connects.
    QTRY_VERIFY_WITH_TIMEOUT(!m_callsWithSound.isEmpty(), kTimeoutMs);
}

void tst_Road::endCallFromTheWindow()
{
    QQuickItem *screen = callScreen();
    QVERIFY(screen);
    QQuickItem *endButton = find(QStringLiteral("endCallButton"), screen);
    QVERIFY(endButton);
    const qsizetype linePauses = m_linePauses.size();
    QVERIFY(click(endButton));
    // The screen closes when the program has no call left: the ended line
    // leaves after its pause.
    QTRY_VERIFY_WITH_TIMEOUT(!callScreen(), kTimeoutMs);
    QVERIFY(m_linePauses.size() > linePauses);
    QVERIFY(std::all_of(m_linePauses.cbegin(), m_linePauses.cend(),
                        [](std::chrono::milliseconds pause) { return pause == std::chrono::seconds(1); }));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
    m_callsWithSound.clear();
}

bool tst_Road::endQuietTimesWithNoHint()
{
    // Each end shows at most one hint and begins at most one quiet time.
    for (int ended = 0; ended < 10 && m_hintQuiet.runNext(); ++ended) {
        if (Utility::Tutorial::Manager::instance()->tutorialOnShow())
            return false;
    }
    return m_hintQuiet.waiting() == 0;
}

void tst_Road::initTestCase()
{
    QVERIFY(m_window);
    QQmlEngine *engine = qmlEngine(m_window);
    QVERIFY(engine);
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_qmlWarnings.append(warning.toString());
    });
    connect(CallSignalsObserver::instance(), &CallSignalsObserver::callStatisticsUpdated, this,
            [this](const CallDescription &call, const CallStatistics &figures) {
                // The end-of-call figures decide between the rating and the
                // "no media" alert: sound both ways is what a good call had.
                if (figures.packetsReceived > 0 && figures.mediaPacketsSent > 0)
                    m_callsWithSound.insert(call.id());
            });
    QCOMPARE(m_window->size(), QSize(400, 700));
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    Utility::Tutorial::Manager::instance()->setPauseSeam(m_hintQuiet.timer());
    const QList<VoiceLineModel *> lines = m_window->findChildren<VoiceLineModel *>();
    QVERIFY(!lines.isEmpty());
    for (VoiceLineModel *model : lines) {
        model->setRemovalTimer(
            immediateTimer([this](std::chrono::milliseconds pause) { m_linePauses.append(pause); }));
    }
    // The folder shows this run's road only.
    QVERIFY(m_driver.clearPictures());
}

void tst_Road::init()
{
    QVERIFY2(m_steps.mayGoOn(), qPrintable(m_steps.why()));
}

// The step that broke the road leaves a picture of what the window showed then.
void tst_Road::cleanup()
{
    if (m_steps.stepEnded())
        m_driver.grab(QStringLiteral("road-failed-%1").arg(QLatin1String(QTest::currentTestFunction())),
                      false);
}

void tst_Road::cleanupTestCase()
{
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(QLatin1Char('\n'))));
}

// The window as it first shows in a home the program has never seen.
void tst_Road::freshHome()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("applicationView")), kTimeoutMs);
    grab(1, QStringLiteral("fresh-home"), false);
}

// A first start goes on to the sign-in page by itself: no saved account,
// the fields empty.
void tst_Road::signInPage()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("loginField")), kTimeoutMs);
    QQuickItem *page = find(QStringLiteral("activationPage"));
    QVERIFY(page);
    QVERIFY(!find(QStringLiteral("savedAccounts")));
    QCOMPARE(find(QStringLiteral("loginField"))->property("text").toString(), QString());
    QCOMPARE(find(QStringLiteral("passwordField"))->property("text").toString(), QString());
    QQuickItem *signInButton = find(QStringLiteral("signInButton"));
    QVERIFY(signInButton);
    QVERIFY(!signInButton->isEnabled());
    grab(2, QStringLiteral("sign-in-page"));
}

// Typed into the fields, signed in with the button.
void tst_Road::signIn()
{
    QQuickItem *login = find(QStringLiteral("loginField"));
    QQuickItem *password = find(QStringLiteral("passwordField"));
    QVERIFY(login && password);
    QQuickItem *loginInput = login->property("field").value<QQuickItem *>();
    QQuickItem *passwordInput = password->property("field").value<QQuickItem *>();
    QVERIFY(loginInput && passwordInput);

    QTRY_VERIFY_WITH_TIMEOUT(loginInput->isEnabled(), kTimeoutMs);
    QVERIFY(click(loginInput));
    QTRY_VERIFY_WITH_TIMEOUT(loginInput->hasActiveFocus(), kTimeoutMs);
    type(kLogin);
    QVERIFY(click(passwordInput));
    QTRY_VERIFY_WITH_TIMEOUT(passwordInput->hasActiveFocus(), kTimeoutMs);
    type(kPassword);
    QCOMPARE(login->property("text").toString(), kLogin);
    QCOMPARE(password->property("text").toString(), kPassword);

    QQuickItem *signInButton = find(QStringLiteral("signInButton"));
    QVERIFY(signInButton);
    QTRY_VERIFY_WITH_TIMEOUT(signInButton->isEnabled(), kTimeoutMs);
    grab(3, QStringLiteral("sign-in-typed"));
    QVERIFY(click(signInButton));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("activationPage")), kTimeoutMs);
}

// The main view once the account's line has registered with the demo
// registrar: no connection banner over it.
void tst_Road::mainViewConnected()
{
    QVERIFY(LineRegistration::waitForRegisteredLine());
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("connectionPanel")), kTimeoutMs);
    QVERIFY(find(QStringLiteral("mainTabBar")));
    grab(4, QStringLiteral("main-view-connected"));
}

// The contacts tab lists the company's workplaces with their positions.
void tst_Road::companyContacts()
{
    QVERIFY(click(find(QStringLiteral("contactsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("officeListView")), kTimeoutMs);
    QQuickItem *list = find(QStringLiteral("officeListView"));
    const int workplaces = companySize();
    QVERIFY(workplaces > 0);
    // Every colleague: the company's workplaces but the signed-in one.
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), workplaces - 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(officeRow(kAnsweringColleague), kTimeoutMs);
    QCOMPARE(officeRow(kAnsweringColleague)->property("detail").toString(), QStringLiteral("Sales manager"));
    // The administrator's buttons stand right of the title, not over it.
    QQuickItem *reload = find(QStringLiteral("reloadWorkplacesButton"));
    QQuickItem *add = find(QStringLiteral("addWorkplaceButton"));
    QVERIFY(reload && add);
    QTRY_VERIFY_WITH_TIMEOUT(reload->mapToScene(QPointF(0, 0)).x() > m_window->width() / 2
                                 && add->mapToScene(QPointF(0, 0)).x()
                                     >= reload->mapToScene(QPointF(reload->width(), 0)).x(),
                             kTimeoutMs);
    grab(5, QStringLiteral("contacts"));
}

// The colleague who answers is called with the call button of their row;
// the call screen shows them connected; the window's end button hangs up.
void tst_Road::callFromContacts()
{
    QQuickItem *mainView = find(QStringLiteral("mainView"));
    QVERIFY(mainView);
    auto *calls = qobject_cast<ViewModel::Main *>(mainView->property("viewModel").value<QObject *>());
    QVERIFY(calls);
    calls->setCallReportTimer(
        immediateTimer([this](std::chrono::milliseconds pause) { m_reportPauses.append(pause); }));
    QVERIFY(scrollIntoView([this] { return officeRow(kAnsweringColleague); },
                           find(QStringLiteral("officeListView"))));
    // Once, on a loaded machine, the click meant for this row's call button
    // opened another colleague's card, as if a row still sliding into place
    // lay over it: the click waits for the window at rest.
    QString moving;
    QVERIFY2(!WindowSettling::settledPicture(m_window, &moving).isNull(), qPrintable(moving));
    QQuickItem *row = officeRow(kAnsweringColleague);
    QVERIFY(row);
    QQuickItem *callButton = find(QStringLiteral("callButton"), row);
    QVERIFY(callButton);
    QVERIFY(click(callButton));

    QTRY_VERIFY_WITH_TIMEOUT(callScreen(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentConnected").toBool(), kTimeoutMs);
    QQuickItem *screen = callScreen();
    QCOMPARE(screen->property("currentNumber").toString(), kAnsweringNumber);
    QQuickItem *partyName = find(QStringLiteral("partyName"), screen);
    QVERIFY(partyName);
    QTRY_COMPARE_WITH_TIMEOUT(partyName->property("text").toString(), kAnsweringColleague, kTimeoutMs);
    talkForASecond();
    grab(6, QStringLiteral("call-connected"));
    endCallFromTheWindow();

    // A call that went well: the window asks for a rating, once (after a
    // pause), and a person puts it off.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("rateLater")), kTimeoutMs);
    QCOMPARE(m_reportPauses, QList<std::chrono::milliseconds> {std::chrono::milliseconds(1100)});
    grab(7, QStringLiteral("rating-asked"));
    QVERIFY(click(find(QStringLiteral("rateLater"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("rateLater")), kTimeoutMs);
}

// The calls tab lists the call just made.
void tst_Road::callInHistory()
{
    QVERIFY(click(find(QStringLiteral("callsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("allCalls")), kTimeoutMs);
    QQuickItem *calls = find(QStringLiteral("callList"), find(QStringLiteral("allCalls")));
    QVERIFY(calls);
    QTRY_COMPARE_WITH_TIMEOUT(calls->property("count").toInt(), 1, kTimeoutMs);
    // The colleague by name, as the contacts know the number.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberLabel"), calls), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("numberLabel"), calls)->property("text").toString(),
                              kAnsweringColleague, kTimeoutMs);
    QQuickItem *detail = find(QStringLiteral("detailLabel"), calls);
    QVERIFY(detail);
    QCOMPARE(detail->property("text").toString(), QStringLiteral("Outgoing call"));
    grab(8, QStringLiteral("history"));
}

// The colleague rings: the call screen offers the answer, the window's
// answer button connects, the end button hangs up.
void tst_Road::colleagueRingsAndIsAnswered()
{
    m_network.ring();
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentRinging").toBool()
                                 && callScreen()->property("currentIncoming").toBool(),
                             kTimeoutMs);
    QQuickItem *screen = callScreen();
    QQuickItem *answer = find(QStringLiteral("acceptButton"), screen);
    QVERIFY(answer);
    // Named as the company list knows the line the call comes from.
    QQuickItem *partyName = find(QStringLiteral("partyName"), screen);
    QVERIFY(partyName);
    QTRY_COMPARE_WITH_TIMEOUT(partyName->property("text").toString(), kAnsweringColleague, kTimeoutMs);
    grab(9, QStringLiteral("incoming-call"));
    QVERIFY(click(answer));
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentConnected").toBool(), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("acceptButton"), callScreen()));
    talkForASecond();
    QCOMPARE(find(QStringLiteral("partyName"), callScreen())->property("text").toString(),
             kAnsweringColleague);
    grab(10, QStringLiteral("incoming-answered"));
    // The moment the program reports on the calls that ended: the rating
    // was asked for today already, so this call is followed by no question.
    QQuickItem *mainView = find(QStringLiteral("mainView"));
    QVERIFY(mainView);
    QSignalSpy reported(mainView->property("viewModel").value<QObject *>(), SIGNAL(showRateAppScreen()));
    QVERIFY(reported.isValid());
    endCallFromTheWindow();
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, kTimeoutMs);
    QVERIFY(!find(QStringLiteral("rateLater")));
}

// The calls tab's newest row, the colleague's call in, opens their contact
// card; the card opens the calls with them. The call in came from the
// colleague's SIP line and the call out went to their extension: two numbers,
// so two rows, each named after the colleague. The card's calls are those
// with the contact's numbers, and a colleague's one number is the extension:
// the call out.
void tst_Road::historyRowOpensTheCardAndItsCalls()
{
    QVERIFY(click(find(QStringLiteral("callsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("allCalls")), kTimeoutMs);
    QQuickItem *calls = find(QStringLiteral("callList"), find(QStringLiteral("allCalls")));
    QVERIFY(calls);
    QTRY_COMPARE_WITH_TIMEOUT(calls->property("count").toInt(), 2, kTimeoutMs);
    const auto names = [this, calls] {
        QList<QQuickItem *> labels = findAll(
            [](const QQuickItem *item) { return item->objectName() == QLatin1String("numberLabel"); }, calls);
        std::sort(labels.begin(), labels.end(), [](const QQuickItem *a, const QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return labels;
    };
    QTRY_COMPARE_WITH_TIMEOUT(names().size(), 2, kTimeoutMs);
    for (const QQuickItem *name : names())
        QTRY_COMPARE_WITH_TIMEOUT(name->property("text").toString(), kAnsweringColleague, kTimeoutMs);
    QQuickItem *newest = names().constFirst();
    QCOMPARE(find(QStringLiteral("detailLabel"), newest->parentItem())->property("text").toString(),
             QStringLiteral("Incoming call"));
    QVERIFY(click(newest));

    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("contactProfileView")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("contactName")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("contactName"))->property("text").toString(),
                              kAnsweringColleague, kTimeoutMs);
    QQuickItem *callsButton = find(QStringLiteral("callsHistoryButton"));
    QVERIFY(callsButton);
    QTRY_VERIFY_WITH_TIMEOUT(callsButton->isEnabled(), kTimeoutMs);
    grab(11, QStringLiteral("contact-card"));
    QVERIFY(click(callsButton));

    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("contactCallsHistoryView")), kTimeoutMs);
    QQuickItem *partyCalls = find(QStringLiteral("contactCallList"));
    QVERIFY(partyCalls);
    QTRY_COMPARE_WITH_TIMEOUT(partyCalls->property("count").toInt(), 1, kTimeoutMs);
    QCOMPARE(find(QStringLiteral("titleLabel"), find(QStringLiteral("contactCallsHistoryView")))
                 ->property("text")
                 .toString(),
             kAnsweringColleague);
    grab(12, QStringLiteral("contact-calls"));
}

// The colleague rings again and is declined with the end button: a missed
// call, which joins their run of calls.
void tst_Road::colleagueRingsAndIsDeclined()
{
    m_network.ring();
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentRinging").toBool()
                                 && callScreen()->property("currentIncoming").toBool(),
                             kTimeoutMs);
    endCallFromTheWindow();
}

// A second launch with one of the program's own links hands it over to this
// window, which shows that calls list, from wherever it was. The missed
// list has the run of calls in from the colleague, whose newest call was
// declined; the list of all calls has the call out to them besides.
void tst_Road::ownLinksOpenTheCallLists()
{
    const QString channelName =
        ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::SipUserAgent).toString();
    const QList<std::pair<QString, int>> links {{QStringLiteral("zelbusiness://history-missed"), 1},
                                                {QStringLiteral("zelbusiness://history-all"), 0}};
    for (const auto &[link, tab] : links) {
        SingleInstanceChannel launch;
        QSignalSpy answered(&launch, &SingleInstanceChannel::runningInstanceAnswered);
        launch.start(
            channelName, [link = link] { return link; }, false);
        QVERIFY(launch.reachedRunningInstance());
        QVERIFY(answered.wait(kTimeoutMs));
        QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("contactCallsHistoryView")), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("historyView")), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("historyView"))->property("currentTab").toInt(), tab,
                                  kTimeoutMs);
        QQuickItem *list = find(tab == 1 ? QStringLiteral("missedCalls") : QStringLiteral("allCalls"));
        QVERIFY(list);
        QQuickItem *calls = find(QStringLiteral("callList"), list);
        QVERIFY(calls);
        QTRY_COMPARE_WITH_TIMEOUT(calls->property("count").toInt(), tab == 1 ? 1 : 2, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberLabel"), calls), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("numberLabel"), calls)->property("text").toString(),
                                  kAnsweringColleague, kTimeoutMs);
        if (tab == 1)
            grab(13, QStringLiteral("missed-calls-link"));
    }
}

// From the profile's numbers a landline number is bought in the second
// region the operator offers: its offers are that region's, the number bought
// is one of them, and it joins the company's numbers while it is reserved.
void tst_Road::buyNumberInARegion()
{
    const QString region = QStringLiteral("Saint Petersburg");
    const QString regionCode = landlineRegionCode(region);
    QVERIFY(!regionCode.isEmpty());
    const QString bought = QStringLiteral("+78121230301");
    QVERIFY(click(find(QStringLiteral("profileTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numbersEntry")), kTimeoutMs);
    QQuickItem *scroll = WindowDriver::flickableOf(find(QStringLiteral("numbersEntry")));
    QVERIFY(scroll);
    QVERIFY(scrollIntoView([this] { return find(QStringLiteral("numbersEntry")); }, scroll));
    QVERIFY(click(find(QStringLiteral("numbersEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberRow_+74951230100")), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("numberRow_") + bought));
    grab(14, QStringLiteral("numbers"));
    QVERIFY(click(find(QStringLiteral("buyNumberButton"))));

    // The regions by their names; the first one's offers come first.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("buyNumberPage")), kTimeoutMs);
    auto *purchase = qobject_cast<ViewModel::BuyNumber *>(
        find(QStringLiteral("buyNumberPage"))->property("viewModel").value<QObject *>());
    QVERIFY(purchase);
    purchase->setSuccessTimer(m_purchasePause.timer());
    QQuickItem *regions = find(QStringLiteral("regionChoice"));
    QVERIFY(regions);
    QTRY_COMPARE_WITH_TIMEOUT(regions->property("count").toInt(), 3, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(regions->property("currentText").toString(), QStringLiteral("Moscow"),
                              kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("offer_+74951230301")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(regions->isEnabled(), kTimeoutMs);
    QVERIFY(m_driver.openDropDown(regions));
    grab(15, QStringLiteral("buy-number-regions"));
    QVERIFY(m_driver.choose(regions, region));
    QTRY_COMPARE_WITH_TIMEOUT(regions->property("currentText").toString(), region, kTimeoutMs);

    // That region's offer, chosen and bought.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("offer_") + bought), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("offer_+74951230301")));
    // The operator was asked for the region's offers by its code.
    QCOMPARE(m_network.paramsOf(QStringLiteral("getNewNumberListWithPrice"))
                 .constLast()
                 .value(QStringLiteral("type_city_category"))
                 .toString(),
             regionCode);
    QVERIFY(click(find(QStringLiteral("offer_") + bought)));
    grab(16, QStringLiteral("buy-number-offer"));
    QVERIFY(click(find(QStringLiteral("buySelectedNumber"))));

    // Told on a page of its own once the server has had the time to reserve
    // it: that pause is the test's to end, once the server has answered.
    QTRY_COMPARE_WITH_TIMEOUT(m_purchasePause.waiting(), 1, kTimeoutMs);
    QVERIFY(!find(QStringLiteral("successPage")));
    QVERIFY(m_purchasePause.runNext());
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("successPage")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("buyNumberPage")), kTimeoutMs);
    QCOMPARE(m_network.paramsOf(QStringLiteral("addAdditionalNumberToCustomer"))
                 .constLast()
                 .value(QStringLiteral("number"))
                 .toString(),
             bought);
    grab(17, QStringLiteral("number-reserved"));
    QVERIFY(click(find(QStringLiteral("successNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("successPage")), kTimeoutMs);
    // The company's numbers list it now.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberRow_") + bought), kTimeoutMs);
    grab(18, QStringLiteral("number-listed"));
    QVERIFY(click(find(QStringLiteral("numbersBackButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("numbersPage")), kTimeoutMs);
}

// The profile's notification entry opens the cards, each with its picture;
// the back button returns to the profile.
void tst_Road::notificationCards()
{
    QVERIFY(click(find(QStringLiteral("profileTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("notificationsEntry")), kTimeoutMs);
    QQuickItem *scroll = WindowDriver::flickableOf(find(QStringLiteral("notificationsEntry")));
    QVERIFY(scroll);
    QVERIFY(scrollIntoView([this] { return find(QStringLiteral("notificationsEntry")); }, scroll));
    QVERIFY(click(find(QStringLiteral("notificationsEntry"))));

    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("profileNotificationPage")), kTimeoutMs);
    QQuickItem *list = find(QStringLiteral("notificationList"));
    QVERIFY(list);
    // A newcomer is welcomed.
    QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() > 0, kTimeoutMs);
    QVERIFY(!find(QStringLiteral("notificationsEmpty")));
    const auto pictures = [this, list] {
        return findAll(
            [](const QQuickItem *item) { return item->objectName() == QLatin1String("notificationPicture"); },
            list);
    };
    QTRY_VERIFY_WITH_TIMEOUT(!pictures().isEmpty(), kTimeoutMs);
    for (QQuickItem *picture : pictures()) {
        // Image.Ready: the picture the card names is in the program.
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, kTimeoutMs);
        QVERIFY(picture->property("source").toString().startsWith(QLatin1String("qrc:/icons/")));
    }
    grab(19, QStringLiteral("notifications"));
    QVERIFY(click(find(QStringLiteral("notificationsBackButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("profileNotificationPage")), kTimeoutMs);
}

// A newcomer's habit: a call from the number pad (the echo line), hung up;
// the colleague rings, is answered and hung up; the pad is still open over the
// calls tab. The hints' quiet times are ended at every turn, as a slow
// machine ends them wherever the page then is: the hint about the history's
// first row must not open while the pad or the call screen covers the row,
// so the pad's hide button acts at the first click and shows the history.
// There the hint may open, and its own button closes it.
void tst_Road::callFromThePadThenTheHistory()
{
    using Utility::Tutorial::Manager;
    QVERIFY(click(find(QStringLiteral("callsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("allCalls")), kTimeoutMs);
    QQuickItem *calls = find(QStringLiteral("callList"), find(QStringLiteral("allCalls")));
    QVERIFY(calls);
    const int rowsBefore = calls->property("count").toInt();
    QVERIFY(rowsBefore > 0);
    QVERIFY(m_driver.clickWhenReady(find(QStringLiteral("openNumberPadButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberPadView")), kTimeoutMs);
    QQuickItem *pad = find(QStringLiteral("numberPadView"));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberField"), pad)
                                 && find(QStringLiteral("numberField"), pad)->hasActiveFocus(),
                             kTimeoutMs);
    QVERIFY(endQuietTimesWithNoHint());
    type(QStringLiteral("104"));
    QQuickItem *callButton = find(QStringLiteral("callButton"), pad);
    QVERIFY(callButton);
    QTRY_VERIFY_WITH_TIMEOUT(callButton->isEnabled(), kTimeoutMs);
    QVERIFY(click(callButton));
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentConnected").toBool(), kTimeoutMs);
    QCOMPARE(callScreen()->property("currentNumber").toString(), QStringLiteral("104"));
    QVERIFY(endQuietTimesWithNoHint());
    talkForASecond();
    endCallFromTheWindow();
    QVERIFY(endQuietTimesWithNoHint());

    m_network.ring();
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentRinging").toBool(), kTimeoutMs);
    QVERIFY(endQuietTimesWithNoHint());
    // Once, on a loaded machine, the click meant for Answer declined the
    // call: the call screen had just risen and its buttons were not yet in
    // place. The click waits for the window at rest, as a person's would.
    QString moving;
    QVERIFY2(!WindowSettling::settledPicture(m_window, &moving).isNull(), qPrintable(moving));
    QQuickItem *answer = find(QStringLiteral("acceptButton"), callScreen());
    QVERIFY(answer);
    QVERIFY(click(answer));
    QTRY_VERIFY_WITH_TIMEOUT(callScreen() && callScreen()->property("currentConnected").toBool(), kTimeoutMs);
    talkForASecond();
    endCallFromTheWindow();
    QVERIFY(endQuietTimesWithNoHint());

    // The pad still covers the history, which has the two calls now.
    QVERIFY(find(QStringLiteral("numberPadView")));
    QTRY_VERIFY_WITH_TIMEOUT(calls->property("count").toInt() > rowsBefore, kTimeoutMs);
    QVERIFY(endQuietTimesWithNoHint());
    grab(20, QStringLiteral("pad-after-calls"));
    QVERIFY(click(find(QStringLiteral("closePadButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("numberPadView")), kTimeoutMs);
    QVERIFY(m_driver.takesClicks(calls));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("numberLabel"), calls), kTimeoutMs);

    // In view now, the first row's hint gets its quiet time, then shows.
    QTRY_VERIFY_WITH_TIMEOUT(m_hintQuiet.waiting() == 1, kTimeoutMs);
    QVERIFY(m_hintQuiet.runNext());
    QTRY_VERIFY_WITH_TIMEOUT(Manager::instance()->tutorialOnShow(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("tutorialHintDone")), kTimeoutMs);
    grab(21, QStringLiteral("history-hint"));
    QVERIFY(m_driver.clickWhenReady(find(QStringLiteral("tutorialHintDone"))));
    QTRY_VERIFY_WITH_TIMEOUT(!Manager::instance()->tutorialOnShow(), kTimeoutMs);
}

// The profile's sign-out asks first; once confirmed the window is back on
// the sign-in page.
void tst_Road::signOut()
{
    QVERIFY(click(find(QStringLiteral("profileTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("logoutEntry")), kTimeoutMs);
    QQuickItem *logoutEntry = find(QStringLiteral("logoutEntry"));
    QQuickItem *scroll = WindowDriver::flickableOf(logoutEntry);
    QVERIFY(scroll);
    // The administrator's own workplace.
    QVERIFY(find(QStringLiteral("profileName")));
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("profileName"))->property("text").toString(),
                              QStringLiteral("Olga Petrova"), kTimeoutMs);
    QVERIFY(scrollIntoView([this] { return find(QStringLiteral("logoutEntry")); }, scroll));
    grab(22, QStringLiteral("profile"));
    QVERIFY(click(find(QStringLiteral("logoutEntry"))));

    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("logoutConfirmButton")), kTimeoutMs);
    grab(23, QStringLiteral("sign-out-dialog"));
    QVERIFY(click(find(QStringLiteral("logoutConfirmButton"))));

    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("activationPage")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("mainView")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("loginField")), kTimeoutMs);
    // The account just signed out of is offered again.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("savedAccounts")), kTimeoutMs);
    grab(24, QStringLiteral("signed-out"));
}

// The program's start-up as main() runs it, with the demo network's settings
// on the command line as ./scripts/run.sh gives them; the road runs in its
// window, and the program then quits through its own event loop.
int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();
    if (!TestEnvironment::homeIsIsolated()) {
        std::fprintf(stderr, "The road runs only in a home of its own (run-isolated.sh).\n");
        return 1;
    }
    // The network comes first: the application object reads the settings
    // file it writes.
    QTemporaryDir folder;
    DemoNetworkProcess network;
    if (!folder.isValid() || !network.start(folder.filePath(QStringLiteral("network")))) {
        std::fprintf(stderr, "The demo network did not start: %s\n", qPrintable(network.errorText()));
        return 1;
    }

    int result = 1;
    {
        // A sound system of the road's own: without one, what the machine
        // offers (a playback device and no capture, under load) could make
        // the program refuse calls for want of a microphone.
        PulseServer sound;
        ProgramWindow window;
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
        QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
        // The program's own command line; the test's arguments are QtTest's.
        QByteArray program = argv[0];
        QByteArray settingsOption = "--dpasf";
        QByteArray settingsFile = QFile::encodeName(network.settingsFile());
        char *programArguments[] = {program.data(), settingsOption.data(), settingsFile.data(), nullptr};
        int programArgumentCount = 3;
        std::unique_ptr<Application> application =
            Application::createApplication(programArgumentCount, programArguments);
        window.stopInteractorOnQuit(*application);
        auto terminationSignals = std::make_unique<TerminationSignalWatcher>();
        DebugMessageHandler::init();
        qInstallMessageHandler(DebugMessageHandler::handle);
        const bool soundStarted = sound.start();

        // The single-instance channel lives in the test's own runtime folder,
        // so no instance of the user's is reached or disturbed.
        const QString channel =
            SingleInstanceChannel::serverPathFor(ProductApplicationSettings::instance()
                                                     ->pValueP(ProductApplicationSettings::SipUserAgent)
                                                     .toString());
        if (!soundStarted) {
            std::fprintf(stderr, "The road's PulseAudio server did not start.\n");
        } else if (application->handsOverToRunningInstance()
                   || !application->singleInstanceChannel()->isListening()
                   || !channel.startsWith(TestEnvironment::root() + u'/')) {
            std::fprintf(stderr, "The program's single-instance channel %s is not the test's own.\n",
                         qPrintable(channel));
        } else if (!window.load(*application, invokedTime)) {
            std::fprintf(stderr, "The main QML made no window.\n");
        } else {
            tst_Road road(window.window(), network);
            result = QTest::qExec(&road, argc, argv);
            // The program's quit: the interactor stops on it, then the
            // database thread.
            QTimer::singleShot(0, application.get(), &QCoreApplication::quit);
            if (window.exec() != 0 && result == 0)
                result = 1;
        }
        window.unload();
        terminationSignals.reset();
        application.reset();
    }
    if (!network.stop()) {
        std::fprintf(stderr, "The demo network did not stop by itself.\n");
        return 1;
    }
    return result;
}

#include "tst_road.moc"
