// The account-creation road through the program's own window, against the
// demo network. The program starts signed in to a demo account that keeps no
// number and code (one made before the program kept them), and a person:
// finds the offer to create the account on the calls and contacts tabs and
// behind the profile's payments; opens the offer from the "Create Account"
// notification card; confirms a mobile number by SMS (a number the operator
// refuses, a wrong code, a new code and the old one that no longer counts),
// which signs a demo account in at once; goes on from the stub to the
// e-mail (one already taken), the password (one the policy refuses) and a
// tariff bundle; loses the connection on the registration and is refused
// the password by the server, each with its message and nothing typed lost;
// is registered, sees the success page and the set-up's progress, and ends
// signed in as the new customer.
// Each step leaves <build>/screenshots/account-NN-<step>.png.
//
// Runs under Xvfb (see CMakeLists.txt), so the pictures have Material's
// shader-drawn parts.
#include "../interactor/onservice.h"
#include "demonetworkprocess.h"
#include "roadsteps.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowsettling.h"

#include "accountbase.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databaseutility.h"
#include "debugmessagehandler.h"
#include "interactorowner.h"
#include "kovaccountcontroller.h"
#include "productapplicationsettings.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "singleinstancechannel.h"
#include "terminationsignalwatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;
const QString kMobile = QStringLiteral("+7 (916) 123-45-67");
// A number of the operator's, but no mobile one: the operator refuses it.
const QString kLandline = QStringLiteral("+7 (495) 123-45-67");
const QString kTakenEmail = QStringLiteral("admin@demo.zel.test");
const QString kEmail = QStringLiteral("founder@northwind.test");
// Meets the program's policy; the operator refuses it for holding the
// login's name.
const QString kPasswordWithName = QStringLiteral("Founder-2024");
const QString kPassword = QStringLiteral("Northwind-2024");
const QString kBundle = QStringLiteral("Business");

// The SMS codes the demo company sends, in turn.
QStringList smsCodes()
{
    QFile data(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    if (!data.open(QIODevice::ReadOnly))
        return {};
    QStringList codes;
    const QJsonArray list =
        QJsonDocument::fromJson(data.readAll()).object().value(QStringLiteral("smsCheckCodes")).toArray();
    for (const QJsonValue &code : list)
        codes << code.toString();
    return codes;
}

// What an earlier run left: a demo account without a kept number, signed in
// last.
bool seedDemoAccount()
{
    const QString path = DatabasePath::get();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !DatabaseUtility::connect(path, true))
        return false;
    bool seeded = DatabaseUtility::applyInitialScheme();
    if (seeded) {
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setName(QStringLiteral("Admin"));
        account->setKind(Model::Accounts::Base::DEMO);
        account->setType(Model::Accounts::Base::USER_TYPE_ADMIN);
        account->setBilling(QStringLiteral("zel"));
        const int id = DatabaseQueries().addAccount(account);
        QSqlQuery remember = DatabaseUtility::query();
        remember.prepare(QStringLiteral("update settings set svalue = ? where sname = ?"));
        remember.addBindValue(QString::number(id));
        remember.addBindValue(QStringLiteral("lastAccountId"));
        seeded = id > 0 && remember.exec() && remember.numRowsAffected() == 1;
    }
    DatabaseUtility::close();
    return seeded;
}

// A control request to the stand-in: true once it took it.
bool postToStandIn(const QUrl &api, const QString &path, const QJsonObject &body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(api.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    const bool ok = finished.wait(kTimeoutMs) && reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok;
}

// The faults the road meets on an otherwise working company: the answer to
// the first registration request breaks off on the way. (A connection closed
// before any answer the network layer would quietly try again.) And the
// set-up's first step waits for the road, so that its progress can be seen.
bool planFaults(const QUrl &api)
{
    const QJsonObject brokenOff {
        {QStringLiteral("body"), QStringLiteral("{\"jsonrpc\": \"2.0\", \"id\": 1, \"result\": {}}")},
        {QStringLiteral("truncateAfter"), 12}};
    const QJsonObject demoAnswer {{QStringLiteral("demo"), true}};
    const QJsonObject heldStep {{QStringLiteral("demo"), true},
                                {QStringLiteral("hold"), QStringLiteral("setUp")}};
    const QJsonObject scenario {
        {QStringLiteral("demo"), true},
        {QStringLiteral("methods"),
         QJsonObject {
             {QStringLiteral("registerZELBCustomerV2"), QJsonArray {brokenOff, demoAnswer}},
             {QStringLiteral("checkRegisterZELBCustomerStatus"), QJsonArray {heldStep, demoAnswer}}}}};
    return postToStandIn(api, QStringLiteral("/_standin/scenario"), scenario);
}

} // namespace

class tst_AccountRoad : public QObject
{
    Q_OBJECT

public:
    tst_AccountRoad(QQuickWindow *window, DemoNetworkProcess &network)
        : m_window(window)
        , m_network(network)
        , m_driver(window, QDir(QStringLiteral(ZEL_SCREENSHOT_DIR)), QStringLiteral("account"))
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // In this order: each step takes the window on from where the one before
    // left it.
    void stubsOfADemoAccount();
    void profileOffersTheAccount();
    void notificationCardOpensTheRegistration();
    void numberAndCodeMakeADemoAccount();
    void emailPasswordAndBundle();
    void lostConnectionAndRefusal();
    void registeredAndSignedIn();
    void onboardingTourOnRequest();

private:
    QQuickItem *find(const QString &name, QQuickItem *within = nullptr) const
    {
        return m_driver.find(name, within);
    }
    QQuickItem *registrationPage() const { return find(QStringLiteral("registrationPage")); }
    // The registration's own item of that name.
    QQuickItem *step(const QString &name) const
    {
        QQuickItem *page = registrationPage();
        return page ? find(name, page) : nullptr;
    }
    // The text field inside one of the registration's form fields.
    QQuickItem *field(const QString &name) const
    {
        QQuickItem *form = step(name);
        return form ? form->property("field").value<QQuickItem *>() : nullptr;
    }
    QString errorText() const
    {
        QQuickItem *error = step(QStringLiteral("errorText"));
        return error ? error->property("text").toString() : QString();
    }
    int registrationState() const;
    bool openTab(const QString &tab);
    // Types into a field of the registration and presses its next button.
    void submit(QQuickItem *input, const QString &text);
    void grab(int step, const QString &name) { QVERIFY(m_driver.grab(step, name)); }

    QQuickWindow *m_window;
    DemoNetworkProcess &m_network;
    WindowDriver m_driver;
    RoadSteps m_steps;
    QStringList m_codes;
    QStringList m_qmlWarnings;
};

int tst_AccountRoad::registrationState() const
{
    QQuickItem *page = registrationPage();
    QObject *viewModel = page ? page->property("viewModel").value<QObject *>() : nullptr;
    return viewModel ? viewModel->property("state").toInt() : -1;
}

bool tst_AccountRoad::openTab(const QString &tab)
{
    if (!m_driver.click(find(tab)))
        return false;
    // The tab's page has slid in and loaded.
    return QTest::qWaitFor([this] { return WindowSettling::stillOnItsWay(m_driver.window()).isEmpty(); },
                           WindowSettling::kTimeoutMs);
}

void tst_AccountRoad::submit(QQuickItem *input, const QString &text)
{
    QVERIFY(input);
    QVERIFY(m_driver.retype(input, text));
    QQuickItem *next = step(QStringLiteral("nextButton"));
    QVERIFY(next);
    QTRY_VERIFY_WITH_TIMEOUT(next->isEnabled(), kTimeoutMs);
    QVERIFY(m_driver.click(next));
}

void tst_AccountRoad::initTestCase()
{
    QVERIFY(m_window);
    QQmlEngine *engine = qmlEngine(m_window);
    QVERIFY(engine);
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_qmlWarnings.append(warning.toString());
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    WindowDriver::holdTutorialHintsBack();
    QVERIFY(m_driver.clearPictures());
    m_codes = smsCodes();
    QVERIFY(m_codes.size() >= 2);

    // On the worker thread, where the account controller lives: the
    // questions about a registration under way follow each other at once
    // instead of seconds apart, every other pause staying the product's.
    const auto applied = std::make_shared<std::atomic<bool>>(false);
    QVERIFY(ActionQueueTesting::onService<AccountController>(
        [applied](AccountController &controller) {
            auto *kov = qobject_cast<KovAccountController *>(&controller);
            if (!kov)
                return;
            KovAccountController::Delays delays;
            delays.registrationPollMs = 0;
            kov->setDelays(delays);
            *applied = true;
        },
        kTimeoutMs));
    QVERIFY(*applied);
}

void tst_AccountRoad::init()
{
    QVERIFY2(m_steps.mayGoOn(), qPrintable(m_steps.why()));
}

void tst_AccountRoad::cleanup()
{
    m_steps.stepEnded();
}

void tst_AccountRoad::cleanupTestCase()
{
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(QLatin1Char('\n'))));
}

// The demo account opens on the main view; its calls and contacts tabs offer
// the account instead of empty lists.
void tst_AccountRoad::stubsOfADemoAccount()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
    QVERIFY(openTab(QStringLiteral("callsTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("historyStub")), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("historyTabs")));
    QCOMPARE(
        find(QStringLiteral("stubButton"), find(QStringLiteral("historyStub")))->property("text").toString(),
        QStringLiteral("Create Account"));
    grab(1, QStringLiteral("history-stub"));

    QVERIFY(openTab(QStringLiteral("contactsTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("contactsStub")), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("officeList")));
    QVERIFY(!find(QStringLiteral("addWorkplaceButton")));
    grab(2, QStringLiteral("contacts-stub"));
}

// The profile's payments need a full account: the offer opens, named after
// them; "Not now" closes it.
void tst_AccountRoad::profileOffersTheAccount()
{
    QVERIFY(openTab(QStringLiteral("profileTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("paymentsEntry")), kTimeoutMs);
    grab(3, QStringLiteral("demo-profile"));
    QQuickItem *scroll = WindowDriver::flickableOf(find(QStringLiteral("paymentsEntry")));
    QVERIFY(scroll);
    QVERIFY(m_driver.scrollIntoView([this] { return find(QStringLiteral("paymentsEntry")); }, scroll));
    QVERIFY(m_driver.click(find(QStringLiteral("paymentsEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("accountCreationPrompt")), kTimeoutMs);
    QCOMPARE(find(QStringLiteral("promptTitle"))->property("text").toString(), QStringLiteral("Payments"));
    grab(4, QStringLiteral("payments-prompt"));
    QVERIFY(m_driver.click(find(QStringLiteral("notNow"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("accountCreationPrompt")), kTimeoutMs);
}

// The demo account's "Create Account" card opens the registration at once:
// the account keeps no number, so it starts at the number.
void tst_AccountRoad::notificationCardOpensTheRegistration()
{
    QQuickItem *entry = find(QStringLiteral("notificationsEntry"));
    QVERIFY(entry);
    QVERIFY(m_driver.scrollIntoView([this] { return find(QStringLiteral("notificationsEntry")); },
                                    WindowDriver::flickableOf(entry)));
    QVERIFY(m_driver.click(find(QStringLiteral("notificationsEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("profileNotificationPage")), kTimeoutMs);
    QQuickItem *cards = find(QStringLiteral("profileNotificationPage"));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver.button(QStringLiteral("Create Account"), cards), kTimeoutMs);
    grab(5, QStringLiteral("create-account-card"));
    QVERIFY(m_driver.click(m_driver.button(QStringLiteral("Create Account"), cards)));

    QTRY_VERIFY_WITH_TIMEOUT(registrationPage(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(registrationState(), 0, kTimeoutMs);
    // The pop-up's registration, not a page of the window.
    QVERIFY(find(QStringLiteral("accountCreationPages")));
    QVERIFY(step(QStringLiteral("registrationCloseButton")));
    grab(6, QStringLiteral("phone-step"));
}

// A number the operator refuses; the mobile number; a wrong code; a new code,
// after which the first no longer counts; the right one signs a demo account
// in for the number at once, and the window starts over with it.
void tst_AccountRoad::numberAndCodeMakeADemoAccount()
{
    submit(field(QStringLiteral("phoneField")), kLandline);
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Phone number invalid"), kTimeoutMs);
    QCOMPARE(registrationState(), 0);
    grab(7, QStringLiteral("phone-refused"));

    submit(field(QStringLiteral("phoneField")), kMobile);
    QTRY_COMPARE_WITH_TIMEOUT(registrationState(), 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(step(QStringLiteral("codeField")), kTimeoutMs);
    grab(8, QStringLiteral("code-step"));

    submit(step(QStringLiteral("codeField")), QStringLiteral("111111"));
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Validation failed. Check the code and try again"),
                              kTimeoutMs);
    grab(9, QStringLiteral("code-wrong"));

    // A person waits out the minute; the road moves its clock on.
    QQuickItem *codeStep = step(QStringLiteral("codeStep"));
    QVERIFY(codeStep);
    QVERIFY(!step(QStringLiteral("newCodeButton")));
    codeStep->setProperty("secondsLeft", 0);
    QTRY_VERIFY_WITH_TIMEOUT(step(QStringLiteral("newCodeButton")), kTimeoutMs);
    grab(10, QStringLiteral("code-resend-offered"));
    QVERIFY(m_driver.click(step(QStringLiteral("newCodeButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(step(QStringLiteral("countdownLabel")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_network.calledMethods().count(QStringLiteral("sendZELBSMSCheckCode")), 2,
                              kTimeoutMs);

    // The first code has expired with the second one sent.
    submit(step(QStringLiteral("codeField")), m_codes.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Validation failed. Check the code and try again"),
                              kTimeoutMs);
    QCOMPARE(registrationState(), 1);
    grab(11, QStringLiteral("code-expired"));

    submit(step(QStringLiteral("codeField")), m_codes.at(1));
    // The demo account for the number is signed in: the window starts over
    // with it, and its tabs still offer the account.
    QTRY_VERIFY_WITH_TIMEOUT(!registrationPage(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
    QVERIFY(openTab(QStringLiteral("callsTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("historyStub")), kTimeoutMs);
    grab(12, QStringLiteral("demo-account-made"));
}

// From the stub the registration goes on at the e-mail: the number and its
// code are the demo account's. An address in use is refused by the
// operator, a password by the policy; the bundles are offered and one is
// chosen.
void tst_AccountRoad::emailPasswordAndBundle()
{
    QVERIFY(m_driver.click(find(QStringLiteral("stubButton"), find(QStringLiteral("historyStub")))));
    QTRY_VERIFY_WITH_TIMEOUT(registrationPage(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(registrationState(), 2, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(field(QStringLiteral("emailField")), kTimeoutMs);
    grab(13, QStringLiteral("email-step"));

    submit(field(QStringLiteral("emailField")), kTakenEmail);
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Customer login exists"), kTimeoutMs);
    QCOMPARE(registrationState(), 2);
    grab(14, QStringLiteral("email-taken"));

    submit(field(QStringLiteral("emailField")), kEmail);
    QTRY_COMPARE_WITH_TIMEOUT(registrationState(), 3, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(field(QStringLiteral("passwordField")), kTimeoutMs);

    submit(field(QStringLiteral("passwordField")), QStringLiteral("northwind24"));
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Password must contain an upcase letter"),
                              kTimeoutMs);
    grab(15, QStringLiteral("password-rules"));

    submit(field(QStringLiteral("passwordField")), kPasswordWithName);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("registrationPackages")), kTimeoutMs);
    const QString choose = QStringLiteral("packageChoose_") + kBundle;
    QTRY_VERIFY_WITH_TIMEOUT(find(choose), kTimeoutMs);
    // The page has come to rest before a click lands on it.
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("accountCreationPages"))->property("busy").toBool(),
                             kTimeoutMs);
    const QString details = QStringLiteral("packageDetails_") + kBundle;
    QVERIFY(m_driver.click(find(details)));
    QTRY_COMPARE_WITH_TIMEOUT(find(details)->property("text").toString(), QStringLiteral("Hide details"),
                              kTimeoutMs);
    grab(16, QStringLiteral("bundles"));

    // The back key steps back inside the pop-up: to the password, kept.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("registrationPackages")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(field(QStringLiteral("passwordField")), kTimeoutMs);
    QCOMPARE(field(QStringLiteral("passwordField"))->property("text").toString(), kPasswordWithName);
    QCOMPARE(registrationState(), 3);
    QVERIFY(m_driver.click(step(QStringLiteral("nextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(choose), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("accountCreationPages"))->property("busy").toBool(),
                             kTimeoutMs);
    QVERIFY(m_driver.click(find(choose)));
}

// The registration request is lost: the failure is told with a way to try
// again, and what was typed is still there; the operator then refuses the
// password, which is told in its step.
void tst_AccountRoad::lostConnectionAndRefusal()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_driver.label(QStringLiteral("Registration Failed")), kTimeoutMs);
    QVERIFY(m_driver.label(QStringLiteral("Network error. Try again later.")));
    QCOMPARE(registrationState(), 5);
    QCOMPARE(field(QStringLiteral("passwordField"))->property("text").toString(), kPasswordWithName);
    grab(17, QStringLiteral("connection-lost"));

    QVERIFY(m_driver.click(m_driver.button(QStringLiteral("Retry"))));
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), QStringLiteral("Password not strict"), kTimeoutMs);
    QCOMPARE(registrationState(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver.label(QStringLiteral("Registration Failed")), kTimeoutMs);
    QCOMPARE(field(QStringLiteral("passwordField"))->property("text").toString(), kPasswordWithName);
    QObject *viewModel = registrationPage()->property("viewModel").value<QObject *>();
    QCOMPARE(viewModel->property("customerEmail").toString(), kEmail);
    QCOMPARE(viewModel->property("bundleName").toString(), kBundle);
    grab(18, QStringLiteral("password-refused"));
}

// A better password registers the customer: the success page, then the
// set-up's progress on the tabs, then the new customer signed in.
void tst_AccountRoad::registeredAndSignedIn()
{
    submit(field(QStringLiteral("passwordField")), kPassword);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("successPage")), kTimeoutMs);
    // The registration's steps are gone with it: nothing to go back to.
    QTRY_VERIFY_WITH_TIMEOUT(!registrationPage(), kTimeoutMs);
    grab(19, QStringLiteral("registered"));
    QVERIFY(m_driver.click(find(QStringLiteral("successNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("accountCreationPages")), kTimeoutMs);

    QQuickItem *stub = find(QStringLiteral("historyStub"));
    QVERIFY(stub);
    QTRY_VERIFY_WITH_TIMEOUT(stub->property("inProgress").toBool(), kTimeoutMs);
    grab(20, QStringLiteral("setting-up"));

    // The stub opens the set-up's progress, which follows it to its end.
    QVERIFY(m_driver.click(find(QStringLiteral("stubButton"), stub)));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("accountCreationProgress")), kTimeoutMs);
    QQuickItem *progress = find(QStringLiteral("accountCreationProgress"));
    QVERIFY(!progress->property("ready").toBool());
    grab(21, QStringLiteral("setting-up-progress"));
    QVERIFY(postToStandIn(m_network.apiUrl(), QStringLiteral("/_standin/release"),
                          QJsonObject {{QStringLiteral("name"), QStringLiteral("setUp")}}));
    QTRY_VERIFY_WITH_TIMEOUT(progress->property("ready").toBool(), kTimeoutMs);
    grab(22, QStringLiteral("set-up-done"));
    QVERIFY(m_driver.click(find(QStringLiteral("progressCloseButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("accountCreationPages")), kTimeoutMs);

    // The customer is signed in with the new login and the tabs show what
    // they are for.
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("historyStub")), kTimeoutMs);
    QVERIFY(find(QStringLiteral("historyTabs")));
    QTRY_VERIFY_WITH_TIMEOUT(m_network.calledMethods().contains(QStringLiteral("getToken")), kTimeoutMs);
    QVERIFY(openTab(QStringLiteral("profileTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("profileName")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("profileName"))->property("text").toString(), kEmail,
                              kTimeoutMs);
    grab(23, QStringLiteral("signed-in"));
    QVERIFY(openTab(QStringLiteral("contactsTab")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("officeList")), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("contactsStub")));
    grab(24, QStringLiteral("contacts-of-the-customer"));
}

// The short tour of the program, when the window is asked for it (nothing in
// the program asks yet): leafed through and closed.
void tst_AccountRoad::onboardingTourOnRequest()
{
    QQuickItem *application = find(QStringLiteral("applicationView"));
    QVERIFY(application);
    QObject *viewModel = application->property("viewModel").value<QObject *>();
    QVERIFY(viewModel);
    QVERIFY(QMetaObject::invokeMethod(viewModel, "startOnboarding"));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("onboardingSlides")), kTimeoutMs);
    grab(25, QStringLiteral("onboarding"));
    QVERIFY(m_driver.click(find(QStringLiteral("onboardingNext"))));
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("onboardingSlides"))->property("currentIndex").toInt(), 1,
                              kTimeoutMs);
    QVERIFY(m_driver.click(find(QStringLiteral("onboardingSkip"))));
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("onboardingSlides")), kTimeoutMs);
}

// The program's start-up as main() runs it, with the demo network's settings
// on the command line and a demo account left by an earlier run; the road
// runs in its window, and the program then quits through its own event loop.
int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();
    if (!TestEnvironment::homeIsIsolated()) {
        std::fprintf(stderr, "The road runs only in a home of its own (run-isolated.sh).\n");
        return 1;
    }
    QTemporaryDir folder;
    DemoNetworkProcess network;
    if (!folder.isValid() || !network.start(folder.filePath(QStringLiteral("network")))) {
        std::fprintf(stderr, "The demo network did not start: %s\n", qPrintable(network.errorText()));
        return 1;
    }

    int result = 1;
    {
        ProgramWindow window;
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
        QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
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

        const QString channel =
            SingleInstanceChannel::serverPathFor(ProductApplicationSettings::instance()
                                                     ->pValueP(ProductApplicationSettings::SipUserAgent)
                                                     .toString());
        if (application->handsOverToRunningInstance() || !application->singleInstanceChannel()->isListening()
            || !channel.startsWith(TestEnvironment::root() + u'/')) {
            std::fprintf(stderr, "The program's single-instance channel %s is not the test's own.\n",
                         qPrintable(channel));
        } else if (!seedDemoAccount()) {
            std::fprintf(stderr, "The demo account could not be stored.\n");
        } else if (!planFaults(network.apiUrl())) {
            std::fprintf(stderr, "The stand-in took no scenario.\n");
        } else if (!window.load(*application, invokedTime)) {
            std::fprintf(stderr, "The main QML made no window.\n");
        } else {
            tst_AccountRoad road(window.window(), network);
            result = QTest::qExec(&road, argc, argv);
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

#include "tst_accountroad.moc"
