// The profile, its notification cards and the settings over the back end as
// the program runs it: the operator stand-in for the web API, a kamailio
// registrar, a peer SIP core answering the operator's test-call number and a
// PulseAudio server of the test's own with two null sinks for devices. An
// administrator signs in, reads the profile with the company's debt and
// bundle, chooses the caller number, dismisses the welcome card, changes
// every setting and places the test call, then signs out from the profile. A second process, a restart on the
// same home, signs in again and finds the settings and the dismissal kept.
#include "../interactor/actionqueuetesting.h"
#include "../sip/pulseserver.h"
#include "../webapi/webapitestsupport.h"
#include "activationviewmodel.h"
#include "applicationviewmodel.h"
#include "childscenario.h"
#include "databasethreadservice.h"
#include "desktopentry.h"
#include "drumlistmodel.h"
#include "firstlaunchviewmodel.h"
#include "interactorowner.h"
#include "mainviewmodel.h"
#include "manualtimer.h"
#include "mybundleconnector.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"
#include "profilenotificationmodel.h"
#include "profilenotificationsviewmodel.h"
#include "profileviewmodel.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "requestcustomerbundle.h"
#include "settingsviewmodel.h"
#include "typeregistratorprocessor.h"

#include <QFile>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

using namespace WebApiTest;
using ViewModel::Activation;
using ViewModel::Application;

namespace {

constexpr int kTimeoutMs = 15000;
constexpr int kChildTimeoutMs = 90000;
const QString kSipPassword = QStringLiteral("secret");
const QString kWebLogin = QStringLiteral("anna@company.test");
const QString kWebPassword = QStringLiteral("Anna-pass-2024");
const QString kOwnUser = QStringLiteral("anna");

// What the test changes every setting to; the restart must find it so.
const QString kLanguage = QStringLiteral("ru_RU");
const QString kTransportTcp = QStringLiteral("2");
const QString kGain = QStringLiteral("6");
const QString kNoiseHigh = QStringLiteral("2");
const QString kHeadset = QStringLiteral("Headset");

// The company's numbers the workplace may present; it presents the first.
const QString kOfficeNumber = QStringLiteral("+74951230100");
const QString kSalesNumber = QStringLiteral("+74951230101");
const QString kDeviceNumbers = QStringLiteral("device_customer_numbers");

QJsonObject accountInfo(const QString &callerNumber)
{
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934601)},
                            {QStringLiteral("user_type"), QStringLiteral("admin")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("name"), QStringLiteral("Anna Petrova")},
                            {QStringLiteral("position"), QStringLiteral("Director")},
                            {QStringLiteral("dial_id"), QStringLiteral("101")},
                            {QStringLiteral("cli_number"), callerNumber}};
    return result({{QStringLiteral("accountInfo"), info}});
}

QJsonObject bundleAnswer(const QString &name, const QString &title)
{
    const QJsonObject bundle {{QStringLiteral("name"), name},
                              {QStringLiteral("title"), title},
                              {QStringLiteral("description"), QString()},
                              {QStringLiteral("transfer"), true},
                              {QStringLiteral("archive"), false}};
    return result(
        {{QStringLiteral("currentBundle"), bundle}, {QStringLiteral("nextBundle"), QJsonValue::Null}});
}

QJsonObject scenario(int sipPort)
{
    return {
        {QStringLiteral("methods"),
         QJsonObject {
             {QStringLiteral("getToken"), tokenAnswer(QStringLiteral("token-profile-5"))},
             {QStringLiteral("getSipPassword"),
              sipPasswordAnswer(QStringLiteral("%1@127.0.0.1:%2").arg(kOwnUser).arg(sipPort), kSipPassword)},
             {QStringLiteral("getAccountInfo"), accountInfo(kOfficeNumber)},
             {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})},
             {QStringLiteral("getAccountBalance"),
              result({{QStringLiteral("balance"), -1500.5},
                      {QStringLiteral("currency"), QStringLiteral("RUB")}})},
             {QStringLiteral("getCLINumbersVariants"),
              result({{QStringLiteral("cliVariants"),
                       QJsonArray {kOfficeNumber, kSalesNumber, kDeviceNumbers}}})},
             {QStringLiteral("getCustomerBundle"),
              bundleAnswer(QStringLiteral("business"), QStringLiteral("Business"))},
             // Asked after every sign-in; a server that refuses it is told on
             // the main window instead of the connected line.
             {QStringLiteral("getCustomerStatus"),
              result({{QStringLiteral("status"),
                       QJsonObject {{QStringLiteral("test"), false},
                                    {QStringLiteral("contract"), true},
                                    {QStringLiteral("active"), true},
                                    {QStringLiteral("block"), false},
                                    {QStringLiteral("fin_block"), false}}}})},
         }}};
}

// An answer that waits until the test releases name.
QJsonObject held(QJsonObject answer, const QString &name)
{
    answer.insert(QStringLiteral("hold"), name);
    return answer;
}

// What the bundles manager announces, in order, to a subscriber of the test.
class BundleStates
{
public:
    BundleStates()
    {
        Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_MyBundleConnector(
            &m_context,
            [this](const Bundle::BundlePtr &, const Bundle::BundlePtr &, BundlesManager::State state) {
                states << state;
            }));
    }

    int countSince(int from, BundlesManager::State state) const
    {
        return int(std::count(states.cbegin() + from, states.cend(), state));
    }

    QList<BundlesManager::State> states;

private:
    QObject m_context;
};

void registerTypes()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

// The rows of one type in the cards' list.
QList<int> cardIdsOfType(QAbstractItemModel *cards, int type)
{
    QList<int> ids;
    for (int row = 0; row < cards->rowCount(); ++row) {
        const QModelIndex index = cards->index(row, 0);
        if (index.data(ProfileNotificationModel::TypeRole).toInt() == type)
            ids << index.data(ProfileNotificationModel::IdRole).toInt();
    }
    return ids;
}

DrumListModel *drum(QAbstractItemModel *model)
{
    return qobject_cast<DrumListModel *>(model);
}

// The window's road to a signed-in main view: the back end starts, the first
// launch passes (on a fresh home), and the sign-in screen signs in.
class SignedInWindow
{
public:
    // Over TCP, which this registrar does not take, the line stays down:
    // lineUp false does not wait for it.
    bool signIn(bool lineUp = true)
    {
        m_firstLaunch = std::make_unique<ViewModel::FirstLaunch>();
        m_application = std::make_unique<Application>();
        QObject::connect(m_application.get(), &Application::stateChanged, m_application.get(),
                         [this](Application::State state) {
                             if (state == Application::StateFirstLaunch)
                                 m_firstLaunch->proceedToLogin();
                         });
        if (!QTest::qWaitFor([this] { return state() == Application::StateNeedActivation; }, kTimeoutMs))
            return failed("the sign-in page");
        // The start is over once the stored tab choice has been read; the
        // first-launch turn may pass once more before that.
        if (!QTest::qWaitFor([this] { return m_application->mainTabIdx() != -1; }, kTimeoutMs))
            return failed("the end of the start");
        if (!QTest::qWaitFor([this] { return state() == Application::StateNeedActivation; }, kTimeoutMs))
            return failed("the sign-in page again");
        m_activation = std::make_unique<Activation>();
        if (!QTest::qWaitFor([this] { return m_activation->state() == Activation::StateCredentialsInput; },
                             kTimeoutMs))
            return failed("the credentials");
        m_activation->activate(kWebLogin, kWebPassword);
        if (!QTest::qWaitFor([this] { return state() == Application::StateActivated; }, kTimeoutMs))
            return failed("the main view");
        m_main = std::make_unique<ViewModel::Main>();
        if (!lineUp)
            return true;
        if (!QTest::qWaitFor(
                [this] { return m_main->accountConnectionState() == ConnectionStates::Connected; },
                PhoneActivationObserver::activationTimeoutMs + kTimeoutMs))
            return failed("the connected line");
        return true;
    }

    static bool failed(const char *step)
    {
        qWarning("signing in did not reach %s", step);
        return false;
    }

    Application::State state() const { return m_application->state(); }
    Activation *activation() const { return m_activation.get(); }

private:
    std::unique_ptr<ViewModel::FirstLaunch> m_firstLaunch;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<Activation> m_activation;
    std::unique_ptr<ViewModel::Main> m_main;
};

bool settingsAreAsChanged(ViewModel::SettingsVM &settings, bool multiCalls, QString *what)
{
    const auto loaded = [&] {
        return drum(settings.languageModel())->currentValue() == kLanguage
            && drum(settings.transportModel())->currentValue() == kTransportTcp
            && drum(settings.voipMicGainModel())->currentValue() == kGain
            && drum(settings.noiseSuppressionModel())->currentValue() == kNoiseHigh
            && settings.convertDeviceName(settings.currentPlayDevice()).contains(kHeadset)
            && settings.incomingMultiCallsEnabled() == multiCalls && !settings.ipv6Enabled()
            && settings.iceEnabled() && settings.isAutostartEnabled();
    };
    if (QTest::qWaitFor(loaded, kTimeoutMs))
        return true;
    *what =
        QStringLiteral("language %1, transport %2, gain %3, noise %4, speaker %5, multi-calls %6, IPv6 %7, "
                       "ICE %8, autostart %9")
            .arg(drum(settings.languageModel())->currentValue(),
                 drum(settings.transportModel())->currentValue(),
                 drum(settings.voipMicGainModel())->currentValue(),
                 drum(settings.noiseSuppressionModel())->currentValue(), settings.currentPlayDevice())
            .arg(settings.incomingMultiCallsEnabled())
            .arg(settings.ipv6Enabled())
            .arg(settings.iceEnabled())
            .arg(settings.isAutostartEnabled())
        + QStringLiteral(", stored locale ") + settings.currentLocaleName();
    return false;
}

// The restart: the same home, a new process. It signs in again and reports
// what it finds on its standard output; it exits 0 when everything was kept.
int runScenario(int argc, char *argv[], const QString &)
{
    QGuiApplication application(argc, argv);
    registerTypes();
    int failed = 0;
    {
        SignedInWindow window;
        if (!window.signIn(false)) {
            std::fputs("restart: sign-in failed\n", stderr);
            return 2;
        }
        ViewModel::SettingsVM settings;
        QString what;
        if (!settingsAreAsChanged(settings, QCoreApplication::arguments().value(1) == QLatin1String("1"),
                                  &what)) {
            std::fprintf(stderr, "restart: settings lost: %s\n", qPrintable(what));
            failed = 3;
        }
        ViewModel::ProfileNotifications notifications;
        auto *cards = qobject_cast<QIdentityProxyModel *>(notifications.notifyModel());
        // The list answers after the main view's look at the account, which
        // was queued before it.
        notifications.updateDB();
        if (!QTest::qWaitFor([cards] { return cards->sourceModel() != nullptr; }, kTimeoutMs)) {
            std::fputs("restart: no cards\n", stderr);
            failed = 5;
        }
        if (!cardIdsOfType(cards, ProfileNotificationModel::Welcome).isEmpty()) {
            std::fputs("restart: the welcome card is back\n", stderr);
            failed = 4;
        }
    }
    Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    std::fflush(stdout);
    return failed;
}

} // namespace

class tst_ProfileFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void profileShowsTheAccountAndTheDebt();
    void bundleNameFollowsTheManager_data();
    void bundleNameFollowsTheManager();
    void callerNumbersAreAskedForOnceAtATime();
    void failedCallerNumberChangeKeepsTheNumber_data();
    void failedCallerNumberChangeKeepsTheNumber();
    void callerNumberChoiceReachesTheServer();
    void testCallReachesThePeer();
    void settingsAndDismissalSurviveSignOutAndRestart();

private:
    // The steps of settingsAndDismissalSurviveSignOutAndRestart, in order.
    void welcomeCardIsDismissed();
    void everySettingReachesTheBackEnd();
    void signOutFromTheProfileReturnsToTheSignInPage();
    void settingsAndDismissalSurviveARestart();

    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    bool addSink(const QString &name, const QString &description);
    // The stand-in answers these methods so, the others as at the start.
    bool answerAlso(const QJsonObject &methods);
    int requestsOf(const QString &method) const { return int(m_standIn.bodiesOf(method).size()); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    PulseServer m_pulse;
    RegisteredRig m_rig;
    std::unique_ptr<SipTestCore> m_testCallPeer;
    std::unique_ptr<SignedInWindow> m_window;
    bool m_signedIn = false;
    // The multi-call setting as the test changed it: the opposite of the
    // default.
    bool m_multiCalls = false;
};

bool tst_ProfileFlow::addSink(const QString &name, const QString &description)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                 QStringLiteral("sink_name=%1").arg(name),
                 QStringLiteral("sink_properties=device.description=%1").arg(description)});
    return pactl.waitForFinished(PulseServer::kWaitMs) && pactl.exitCode() == 0;
}

bool tst_ProfileFlow::answerAlso(const QJsonObject &methods)
{
    QJsonObject all = scenario(m_rig.port());
    QJsonObject merged = all.value(QStringLiteral("methods")).toObject();
    for (auto it = methods.begin(); it != methods.end(); ++it)
        merged.insert(it.key(), it.value());
    all.insert(QStringLiteral("methods"), merged);
    return m_standIn.setScenario(all);
}

void tst_ProfileFlow::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!Interactor::Owner::exists());
    registerTypes();
    // A declared dependency: a server that does not come up fails the run with its reason.
    QVERIFY2(m_pulse.start(), qPrintable(m_pulse.errorText()));
    QVERIFY(addSink(QStringLiteral("headset"), kHeadset));

    QVERIFY(m_rig.start());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start(scenario(m_rig.port()), m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    // The operator's test-call line for an interface not in Russian.
    m_testCallPeer =
        std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("echo"), 440, 1000, false});
    QVERIFY(m_rig.registerCore(*m_testCallPeer, ViewModel::SettingsVM::TestCallNumberOther));
}

void tst_ProfileFlow::cleanupTestCase()
{
    m_window.reset();
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    m_testCallPeer.reset();
    m_rig = {};
    m_standIn.stop();
}

// Every case needs the administrator signed in: the first to run signs in
// for all of them.
void tst_ProfileFlow::init()
{
    if (!m_window) {
        m_window = std::make_unique<SignedInWindow>();
        m_signedIn = m_window->signIn();
    }
    QVERIFY2(m_signedIn, "the administrator did not sign in (see the warning of the first case)");
    // A case that failed half-way leaves no held or faulty answers to the next.
    QVERIFY(m_standIn.setScenario(scenario(m_rig.port())));
}

// The settings and the dismissal of the welcome card outlive a sign-out and
// a restart. One case, since each step builds on the one before it; the log
// names each step as it begins, and the first that fails ends the case.
void tst_ProfileFlow::settingsAndDismissalSurviveSignOutAndRestart()
{
    const std::pair<const char *, void (tst_ProfileFlow::*)()> steps[] {
        {"the welcome card is dismissed", &tst_ProfileFlow::welcomeCardIsDismissed},
        {"every setting reaches the back end", &tst_ProfileFlow::everySettingReachesTheBackEnd},
        {"signing out from the profile returns to the sign-in page",
         &tst_ProfileFlow::signOutFromTheProfileReturnsToTheSignInPage},
        {"the settings and the dismissal survive a restart",
         &tst_ProfileFlow::settingsAndDismissalSurviveARestart}};
    for (const auto &[name, step] : steps) {
        qInfo("step: %s", name);
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

// An administrator sees the company's balance, here a debt, which asks for a
// top-up; the profile stops loading once the number state and the customer
// status are known.
void tst_ProfileFlow::profileShowsTheAccountAndTheDebt()
{
    ViewModel::Profile profile;
    QTRY_COMPARE_WITH_TIMEOUT(profile.currentName(), QStringLiteral("Anna Petrova"), kTimeoutMs);
    QCOMPARE(profile.currentPosition(), QStringLiteral("Director"));
    QCOMPARE(profile.shortPhone(), QStringLiteral("101"));
    QVERIFY(profile.isAdmin());
    QTRY_VERIFY_WITH_TIMEOUT(profile.hasBalance(), kTimeoutMs);
    QCOMPARE(profile.balance(), Money(-1500.5, Money::RUB));
    QVERIFY(profile.topUpNeeded());
    QCOMPARE(profile.product(), QStringLiteral("zelbusiness"));
    QCOMPARE(profile.version(), QStringLiteral("5.24.0.1"));
    QTRY_COMPARE_WITH_TIMEOUT(profile.currentBundleName(), QStringLiteral("Business"), kTimeoutMs);

    // The balance is asked for again a while after the page shows, not when
    // the page hides before then.
    ManualTimer balancePause;
    profile.setBalanceTimer(balancePause.timer());
    const int asked = int(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size());
    profile.requestBalanceManage(true);
    profile.requestBalanceManage(false);
    QCOMPARE(balancePause.pauses(), QList<std::chrono::milliseconds> {std::chrono::seconds(3)});
    QCOMPARE(balancePause.waiting(), 0);
    profile.requestBalanceManage(true);
    QCOMPARE(balancePause.waiting(), 1);
    QVERIFY(balancePause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(int(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size()), asked + 1,
                              kTimeoutMs);
}

void tst_ProfileFlow::bundleNameFollowsTheManager_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("failure");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a bundle") << bundleAnswer(QStringLiteral("basic"), QStringLiteral("Basic")) << false
                              << QStringLiteral("Basic");
    // Whatever its title, a bundle without a name is none.
    QTest::newRow("a bundle without a name")
        << bundleAnswer(QString(), QStringLiteral("Trial")) << false << QStringLiteral("No bundle");
    QTest::newRow("no current bundle") << result({{QStringLiteral("currentBundle"), QJsonValue::Null},
                                                  {QStringLiteral("nextBundle"), QJsonValue::Null}})
                                       << false << QStringLiteral("No bundle");
    // A failure keeps what each profile shows: the last name, or the start text.
    QTest::newRow("a failure") << rpcError(-32000, QStringLiteral("busy")) << true << QString();
}

// The bundle's name through the manager's states: while loading and after a
// failure each profile keeps what it shows ("Loading..." for one made while
// loading), an answer names the bundle or says there is none.
void tst_ProfileFlow::bundleNameFollowsTheManager()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, failure);
    QFETCH(QString, expected);
    const QString loadingText = QStringLiteral("Loading...");
    const QString kept = QStringLiteral("Prime");

    // An administrator's profile reads the company's bundle itself.
    QVERIFY(answerAlso({{QStringLiteral("getCustomerBundle"), bundleAnswer(QStringLiteral("prime"), kept)}}));
    ViewModel::Profile shown;
    QCOMPARE(shown.currentBundleName(), loadingText);
    QTRY_COMPARE_WITH_TIMEOUT(shown.currentBundleName(), kept, kTimeoutMs);
    BundleStates manager;
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(manager.states, QList<BundlesManager::State> {BundlesManager::Loaded});

    // The retries' pauses are the test's to end. The timer is the facade's:
    // it is set, read and ended on the facade's thread only.
    ManualTimer retries;
    QVERIFY(ActionQueueTesting::onFacade(
        [&retries](Interactor::Interactor &facade) { facade.bundlesManager().setTimer(retries.timer()); }));
    const auto restore = qScopeGuard([] {
        ActionQueueTesting::onFacade(
            [](Interactor::Interactor &facade) { facade.bundlesManager().setTimer({}); });
    });

    // The next two answers wait for the test; a retry after a failure finds
    // another bundle.
    const QString settled = QStringLiteral("Settled");
    const QJsonObject waiting = held(answer, QStringLiteral("bundle"));
    QVERIFY(answerAlso({{QStringLiteral("getCustomerBundle"),
                         QJsonArray {waiting, waiting, bundleAnswer(QStringLiteral("settled"), settled)}}}));
    const int asked = requestsOf(QStringLiteral("getCustomerBundle"));
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
    QTRY_COMPARE_WITH_TIMEOUT(manager.states.constLast(), BundlesManager::Loading, kTimeoutMs);
    ViewModel::Profile fresh;
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf(QStringLiteral("getCustomerBundle")), asked + 2, kTimeoutMs);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(shown.currentBundleName(), kept);
    QCOMPARE(fresh.currentBundleName(), loadingText);

    const int from = int(manager.states.size());
    QCOMPARE(m_standIn.release(QStringLiteral("bundle")), 2);
    const BundlesManager::State end = failure ? BundlesManager::Error : BundlesManager::Loaded;
    QTRY_COMPARE_WITH_TIMEOUT(manager.countSince(from, end), 2, kTimeoutMs);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(shown.currentBundleName(), failure ? kept : expected);
    QCOMPARE(fresh.currentBundleName(), failure ? loadingText : expected);
    if (!failure)
        return;
    // Each failure is tried again a while later, and the bundle found then.
    QList<std::chrono::milliseconds> pauses;
    QVERIFY(ActionQueueTesting::onFacade([&retries, &pauses](Interactor::Interactor &) {
        pauses = retries.pauses();
        while (retries.runNext()) { }
    }));
    QCOMPARE(pauses,
             QList<std::chrono::milliseconds>(2, std::chrono::milliseconds(BundlesManager::kRetryDelayMs)));
    QTRY_COMPARE_WITH_TIMEOUT(manager.countSince(from, BundlesManager::Loaded), 2, kTimeoutMs);
    QCOMPARE(requestsOf(QStringLiteral("getCustomerBundle")), asked + 4);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(shown.currentBundleName(), settled);
    QCOMPARE(fresh.currentBundleName(), settled);
}

// However often the list is asked for while it is on its way (the profile
// itself asks twice as it starts), one request goes out; the answer makes the
// number in use current, and the next opening asks afresh.
void tst_ProfileFlow::callerNumbersAreAskedForOnceAtATime()
{
    const QJsonObject numbers =
        result({{QStringLiteral("cliVariants"), QJsonArray {kOfficeNumber, kSalesNumber, kDeviceNumbers}}});
    QVERIFY(answerAlso({{QStringLiteral("getCLINumbersVariants"),
                         QJsonArray {held(numbers, QStringLiteral("numbers")), numbers}}}));
    const int asked = requestsOf(QStringLiteral("getCLINumbersVariants"));
    ViewModel::Profile profile;
    QTRY_VERIFY_WITH_TIMEOUT(profile.isAdmin(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf(QStringLiteral("getCLINumbersVariants")), asked + 1, kTimeoutMs);
    profile.requestDefinedNumbers();
    profile.requestDefinedNumbers();
    QVERIFY(profile.definedNumbersLoading());
    // Every request made so far has run, and the profile's own calls with them.
    QVERIFY(ActionQueueTesting::drainQueue());
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(requestsOf(QStringLiteral("getCLINumbersVariants")), asked + 1);

    QCOMPARE(m_standIn.release(QStringLiteral("numbers")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!profile.definedNumbersLoading(), kTimeoutMs);
    QAbstractItemModel *list = profile.definedNumbersModel();
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->index(2, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("On the equipment"));
    QCOMPARE(profile.currentPhone(), kOfficeNumber);
    QCOMPARE(profile.definedNumber(), kOfficeNumber);
    QCOMPARE(list->property("currentIndex").toInt(), 0);

    profile.requestDefinedNumbers();
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf(QStringLiteral("getCLINumbersVariants")), asked + 2, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!profile.definedNumbersLoading(), kTimeoutMs);
}

void tst_ProfileFlow::failedCallerNumberChangeKeepsTheNumber_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<ConnectionErrors::Type>("error");
    QTest::newRow("refused") << rpcError(-32000, QStringLiteral("Number not allowed"))
                             << ConnectionErrors::UnknownError;
    QTest::newRow("not confirmed") << result({{QStringLiteral("success"), false}})
                                   << ConnectionErrors::UnknownError;
    QTest::newRow("connection lost") << QJsonObject {{QStringLiteral("drop"), true}}
                                     << ConnectionErrors::NoNetworkError;
}

// A change that fails ends the progress, says why (the page shows the
// matching alert) and leaves the number in use current.
void tst_ProfileFlow::failedCallerNumberChangeKeepsTheNumber()
{
    QFETCH(QJsonObject, answer);
    QFETCH(ConnectionErrors::Type, error);
    QVERIFY(answerAlso({{QStringLiteral("setCLIAcc"), answer}}));
    // A lost connection is final at once, not after the resends.
    std::optional<JsonRpcApi::v2::JsonRpcApi::ResendPolicy> resends;
    QVERIFY(ActionQueueTesting::onFacade([&resends](Interactor::Interactor &facade) {
        resends = facade.softphoneapiV2().resendPolicy();
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy once = *resends;
        once.maxPosts = 1;
        facade.softphoneapiV2().setResendPolicy(once);
    }));
    const auto restore = qScopeGuard([&resends] {
        ActionQueueTesting::onFacade([&resends](Interactor::Interactor &facade) {
            facade.softphoneapiV2().setResendPolicy(*resends);
        });
    });

    ViewModel::Profile profile;
    QTRY_COMPARE_WITH_TIMEOUT(profile.definedNumber(), kOfficeNumber, kTimeoutMs);
    QSignalSpy updating(&profile, &ViewModel::Profile::definedNumberUpdatingChanged);
    QSignalSpy failed(&profile, &ViewModel::Profile::setDefinedNumberError);
    const int reads = requestsOf(QStringLiteral("getAccountInfo"));
    profile.changeDefinedNumberClicked(kDeviceNumbers);
    QVERIFY(profile.definedNumberUpdating());

    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kTimeoutMs);
    QCOMPARE(failed.constFirst().constFirst().value<ConnectionErrors::Type>(), error);
    QVERIFY(!profile.definedNumberUpdating());
    QCOMPARE(updating.count(), 2);
    QCOMPARE(updating.at(0).constFirst().toBool(), true);
    QCOMPARE(updating.at(1).constFirst().toBool(), false);
    QCOMPARE(profile.definedNumber(), kOfficeNumber);
    QCOMPARE(requestsOf(QStringLiteral("getAccountInfo")), reads);
}

// The choice reaches the server; the list shows it once the server agreed
// and the account, read again, carries it.
void tst_ProfileFlow::callerNumberChoiceReachesTheServer()
{
    QVERIFY(answerAlso({{QStringLiteral("setCLIAcc"),
                         held(result({{QStringLiteral("success"), true}}), QStringLiteral("choice"))},
                        {QStringLiteral("getAccountInfo"), accountInfo(kSalesNumber)}}));
    ViewModel::Profile profile;
    QTRY_COMPARE_WITH_TIMEOUT(profile.definedNumber(), kOfficeNumber, kTimeoutMs);
    QSignalSpy updating(&profile, &ViewModel::Profile::definedNumberUpdatingChanged);
    QSignalSpy failed(&profile, &ViewModel::Profile::setDefinedNumberError);
    const int sent = requestsOf(QStringLiteral("setCLIAcc"));

    profile.changeDefinedNumberClicked(kSalesNumber);
    QVERIFY(profile.definedNumberUpdating());
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf(QStringLiteral("setCLIAcc")), sent + 1, kTimeoutMs);
    const QJsonObject body = m_standIn.bodiesOf(QStringLiteral("setCLIAcc")).constLast();
    QCOMPARE(body.value(QStringLiteral("params")).toObject().value(QStringLiteral("number")).toString(),
             kSalesNumber);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(profile.definedNumber(), kOfficeNumber);
    QVERIFY(profile.definedNumberUpdating());

    QCOMPARE(m_standIn.release(QStringLiteral("choice")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!profile.definedNumberUpdating(), kTimeoutMs);
    QCOMPARE(profile.definedNumber(), kSalesNumber);
    QCOMPARE(updating.count(), 2);
    QCOMPARE(failed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(profile.currentPhone(), kSalesNumber, kTimeoutMs);

    // Back to the start for the cases after this one.
    QVERIFY(answerAlso({{QStringLiteral("setCLIAcc"), result({{QStringLiteral("success"), true}})}}));
    profile.changeDefinedNumberClicked(kOfficeNumber);
    QTRY_COMPARE_WITH_TIMEOUT(profile.currentPhone(), kOfficeNumber, kTimeoutMs);
    QVERIFY(!profile.definedNumberUpdating());
}

void tst_ProfileFlow::welcomeCardIsDismissed()
{
    ViewModel::Profile profile;
    ViewModel::ProfileNotifications notifications;
    QSignalSpy pushed(&notifications, &ViewModel::Base::pushPageToStack);
    notifications.updateDB();
    auto *cards = qobject_cast<QAbstractItemModel *>(notifications.notifyModel());
    QTRY_VERIFY_WITH_TIMEOUT(!cardIdsOfType(cards, ProfileNotificationModel::Welcome).isEmpty(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(profile.actualNotifications(), cards->rowCount(), kTimeoutMs);
    const int before = cards->rowCount();

    const int id = cardIdsOfType(cards, ProfileNotificationModel::Welcome).constFirst();
    notifications.handleAction(id, ProfileNotificationModel::Welcome);
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("qrc:/qml/views/guide/GuideWelcomeView.qml"));
    QCOMPARE(pushed.first().at(1).toMap().value(QStringLiteral("isAdmin")).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(cardIdsOfType(cards, ProfileNotificationModel::Welcome).isEmpty(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(profile.actualNotifications(), before - 1, kTimeoutMs);
}

// Each setting is changed as the page changes it, and a fresh screen, which
// reads everything back from the settings store and the engine, shows it.
void tst_ProfileFlow::everySettingReachesTheBackEnd()
{
    QVERIFY(!QFile::exists(DesktopEntry::autostartPath()));
    {
        ViewModel::SettingsVM settings;
        QTRY_VERIFY_WITH_TIMEOUT(!drum(settings.languageModel())->currentValue().isEmpty(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!drum(settings.transportModel())->currentValue().isEmpty(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!drum(settings.voipMicGainModel())->currentValue().isEmpty(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!drum(settings.noiseSuppressionModel())->currentValue().isEmpty(),
                                 kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(settings.playDevicesModel().size() >= 2, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(settings.canMakeTestCall(), kTimeoutMs);
        m_multiCalls = !settings.incomingMultiCallsEnabled();
        QVERIFY(!settings.isAutostartEnabled());

        // An administrator's bundle is read again, for its lines in the new language.
        const int bundles = requestsOf(QStringLiteral("getCustomerBundle"));
        drum(settings.languageModel())->setCurrentValue(kLanguage);
        settings.changeLanguage();
        QTRY_COMPARE_WITH_TIMEOUT(settings.currentLocaleName(), kLanguage, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(requestsOf(QStringLiteral("getCustomerBundle")), bundles + 1, kTimeoutMs);

        drum(settings.transportModel())->setCurrentValue(kTransportTcp);
        settings.changeConnection();
        QSignalSpy ipv6(&settings, &ViewModel::SettingsVM::ipv6EnabledChanged);
        if (settings.ipv6Enabled())
            settings.toggIpv6();
        QSignalSpy ice(&settings, &ViewModel::SettingsVM::iceEnabledChanged);
        const bool iceBefore = settings.iceEnabled();
        settings.toggIce();
        QTRY_COMPARE_WITH_TIMEOUT(ice.count(), 1, kTimeoutMs);
        QCOMPARE(settings.iceEnabled(), !iceBefore);
        if (!settings.iceEnabled()) {
            settings.toggIce();
            QTRY_VERIFY_WITH_TIMEOUT(settings.iceEnabled(), kTimeoutMs);
        }

        drum(settings.voipMicGainModel())->setCurrentValue(kGain);
        settings.changeVoipMicGain();
        drum(settings.noiseSuppressionModel())->setCurrentValue(kNoiseHigh);
        settings.changeNoiseSuppression();

        QString headset;
        for (const QString &device : settings.playDevicesModel()) {
            if (settings.convertDeviceName(device).contains(kHeadset))
                headset = device;
        }
        QVERIFY2(!headset.isEmpty(), qPrintable(settings.playDevicesModel().join(QStringLiteral(", "))));
        settings.setAudioPlayDevice(headset);
        QTRY_COMPARE_WITH_TIMEOUT(settings.currentPlayDevice(), headset, kTimeoutMs);

        settings.changedIncomingMultiCallsEnabled();
        QTRY_COMPARE_WITH_TIMEOUT(settings.incomingMultiCallsEnabled(), m_multiCalls, kTimeoutMs);

        QSignalSpy autostart(&settings, &ViewModel::SettingsVM::isAutostartEnabledChanged);
        settings.changeAutostartEnabled();
        QVERIFY(settings.isAutostartEnabled());
        QVERIFY(autostart.count() >= 1);
        QVERIFY(autostart.constLast().constFirst().toBool());
    }
    QVERIFY(QFile::exists(DesktopEntry::autostartPath()));
    QVERIFY(DesktopEntry::autostartPath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));

    ViewModel::SettingsVM reread;
    QString what;
    QVERIFY2(settingsAreAsChanged(reread, m_multiCalls, &what), qPrintable(what));
}

// The test call dials the operator's service number for the interface's
// language, whose line rings.
void tst_ProfileFlow::testCallReachesThePeer()
{
    ViewModel::SettingsVM settings;
    QTRY_VERIFY_WITH_TIMEOUT(!settings.currentLocaleName().isEmpty(), kTimeoutMs);
    QVERIFY(!settings.currentLocaleName().startsWith(QLatin1String("ru"), Qt::CaseInsensitive));
    QTRY_VERIFY_WITH_TIMEOUT(settings.canMakeTestCall(), kTimeoutMs);
    const int received = m_testCallPeer->callStates().count(LinphoneCallStateIncomingReceived);
    settings.makeTestCall();
    QTRY_VERIFY_WITH_TIMEOUT(m_testCallPeer->callStates().count(LinphoneCallStateIncomingReceived) > received,
                             kTimeoutMs);
    m_testCallPeer->terminate();
    QTRY_VERIFY_WITH_TIMEOUT(m_testCallPeer->lastCallState() == LinphoneCallStateReleased
                                 || m_testCallPeer->lastCallState() == LinphoneCallStateEnd,
                             kTimeoutMs);
}

void tst_ProfileFlow::signOutFromTheProfileReturnsToTheSignInPage()
{
    ViewModel::Profile profile;
    QTRY_COMPARE_WITH_TIMEOUT(profile.currentName(), QStringLiteral("Anna Petrova"), kTimeoutMs);
    QSignalSpy tokenStates(&profile, &ViewModel::Profile::tokenStateChanged);
    profile.signout();
    QCOMPARE(profile.tokenState(), ViewModel::Profile::PushTokenState::Deleted);
    QVERIFY(profile.loading());
    QTRY_COMPARE_WITH_TIMEOUT(m_window->state(), Application::StateNeedActivation, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->activation()->state(), Activation::StateCredentialsInput, kTimeoutMs);
    // The dialog closes: the state goes back, once.
    profile.logoutPopupClosed();
    profile.logoutPopupClosed();
    QCOMPARE(profile.tokenState(), ViewModel::Profile::PushTokenState::Unknown);
    QCOMPARE(tokenStates.count(), 2);
}

void tst_ProfileFlow::settingsAndDismissalSurviveARestart()
{
    m_window.reset();
    Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    // The entry would be found without the program: start from none.
    QVERIFY(QFile::exists(DesktopEntry::autostartPath()));

    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("restart"),
                           {m_multiCalls ? QStringLiteral("1") : QStringLiteral("0")}, {}, kChildTimeoutMs);
    QVERIFY2(child.finished, child.standardError.right(3000).constData());
    QByteArrayList told;
    for (const QByteArray &line : child.standardError.split('\n')) {
        if (line.startsWith("restart:") || line.contains("signing in did not reach"))
            told << line;
    }
    QVERIFY2(child.exitCode == 0, (QByteArray::number(child.exitCode) + ' ' + told.join('\n')).constData());
}

int main(int argc, char *argv[])
{
    const QByteArray scenarioName = qgetenv(ChildScenario::kScenarioVariable);
    if (!scenarioName.isEmpty())
        return runScenario(argc, argv, QString::fromUtf8(scenarioName));
    QGuiApplication application(argc, argv);
    tst_ProfileFlow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profileflow.moc"
