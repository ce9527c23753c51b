// The start and sign-in screens' view models over the back end as the
// program runs it: the operator stand-in for the web API, a kamailio
// registrar with digest authentication and a peer SIP core that calls the
// signed-in line. The application window's view model starts the back end
// on a fresh home; the sign-in screen's view model signs in and out.
#include "../interactor/actionqueuetesting.h"
#include "../interactor/lineregistration.h"
#include "../webapi/webapitestsupport.h"
#include "accountdeactivator.h"
#include "activationviewmodel.h"
#include "applicationviewmodel.h"
#include "databasethreadservice.h"
#include "firstlaunchviewmodel.h"
#include "interactorowner.h"
#include "jsonrpcapi.h"
#include "mainviewmodel.h"
#include "messagecapture.h"
#include "networkaccessibility.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace WebApiTest;
using ViewModel::Activation;
using ViewModel::Application;

namespace {
constexpr int kTimeoutMs = 15000;
const QString kSipPassword = QStringLiteral("secret");
const QString kWebLogin = QStringLiteral("owner@example.test");
const QString kWebPassword = QStringLiteral("web-pass-Flow1");
const QString kToken = QStringLiteral("token-flow-17");
const QString kOwnUser = QStringLiteral("flow");
const QString kPeerUser = QStringLiteral("bob");

struct Alert
{
    QString title;
    QString text;
    int type = -1;
};
} // namespace

class tst_SignInFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // In this order: each case starts where the one before left off.
    void firstRunOpensTheSignInPage();
    void malformedLoginsAreRefusedOnThePage_data();
    void malformedLoginsAreRefusedOnThePage();
    void failedSignInIsToldAndLeavesThePageUsable_data();
    void failedSignInIsToldAndLeavesThePageUsable();
    void signInReachesTheMainViewWithTheLineRegistered();
    void signOutReturnsToTheSignInPageAndUnregisters();
    void savedAccountIsPickedAndRemoved();
    void noSecretReachesTheLog();

private:
    // Every message of the process while the program runs.
    std::unique_ptr<MessageCapture> m_messages;

    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    QJsonObject goodScenario() const;
    bool setScenario(const QJsonObject &methods)
    {
        return m_standIn.setScenario({{QStringLiteral("methods"), methods}});
    }
    // Whether the peer's call reaches the signed-in line (it rings); the call
    // is ended. Empty when the rig did not answer either way.
    std::optional<bool> lineIsReachable();
    Application::State state() const { return m_application->state(); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_network;
    RegisteredRig m_rig;
    std::unique_ptr<SipTestCore> m_peer;

    // The screens, as the window makes them.
    std::unique_ptr<ViewModel::FirstLaunch> m_firstLaunch;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<Activation> m_activation;
    QList<Application::State> m_states;
    QList<Alert> m_loginErrors;
    QList<Alert> m_activationErrors;
};

QJsonObject tst_SignInFlow::goodScenario() const
{
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934593)},
                            {QStringLiteral("user_type"), QStringLiteral("user")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("name"), QStringLiteral("Owner")},
                            {QStringLiteral("dial_id"), QStringLiteral("101")}};
    return {
        {QStringLiteral("getToken"), tokenAnswer(kToken)},
        {QStringLiteral("getSipPassword"),
         sipPasswordAnswer(QStringLiteral("%1@127.0.0.1:%2").arg(kOwnUser).arg(m_rig.port()), kSipPassword)},
        {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})},
        {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})}};
}

std::optional<bool> tst_SignInFlow::lineIsReachable()
{
    const int ringingBefore = m_peer->callStates().count(LinphoneCallStateOutgoingRinging);
    if (!m_peer->invite(identity(kOwnUser)))
        return std::nullopt;
    const auto ended = [this] {
        const LinphoneCallState callState = m_peer->lastCallState();
        return callState == LinphoneCallStateError || callState == LinphoneCallStateReleased
            || callState == LinphoneCallStateEnd;
    };
    const auto rang = [this, ringingBefore] {
        return m_peer->callStates().count(LinphoneCallStateOutgoingRinging) > ringingBefore;
    };
    if (!QTest::qWaitFor([&] { return rang() || ended(); }, kTimeoutMs))
        return std::nullopt;
    if (rang()) {
        m_peer->terminate();
        if (!QTest::qWaitFor(ended, kTimeoutMs))
            return std::nullopt;
        return true;
    }
    if (linphone_call_get_reason(m_peer->lastCall()) != LinphoneReasonNotFound)
        return std::nullopt;
    return false;
}

void tst_SignInFlow::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!Interactor::Owner::exists());
    m_messages = std::make_unique<MessageCapture>();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=true\nzel.database.debug=false"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    Platform::NetworkAccessibility::setImplFactory(m_network.factory());

    QVERIFY(m_rig.start());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({{QStringLiteral("methods"), goodScenario()}}, m_work.path()),
             qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    m_peer = m_rig.registeredPeer({kPeerUser, 440, 1000, false});
    QVERIFY(m_peer);
}

void tst_SignInFlow::cleanupTestCase()
{
    m_activation.reset();
    m_application.reset();
    m_firstLaunch.reset();
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    m_peer.reset();
    m_rig = {};
    m_standIn.stop();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
    m_messages.reset();
}

// A fresh home has no stored account: the window starts on the splash page,
// takes the first-launch turn and lands on the sign-in page, whose screen
// waits for credentials.
void tst_SignInFlow::firstRunOpensTheSignInPage()
{
    m_firstLaunch = std::make_unique<ViewModel::FirstLaunch>();
    m_application = std::make_unique<Application>();
    QCOMPARE(state(), Application::StateSplash);
    QCOMPARE(m_application->mainTabIdx(), -1);
    connect(m_application.get(), &Application::stateChanged, this, [this](Application::State newState) {
        m_states.append(newState);
        // What the window does with a first launch.
        if (newState == Application::StateFirstLaunch)
            m_firstLaunch->proceedToLogin();
    });
    connect(m_application.get(), &Application::loginPasswordError, this,
            [this](const QString &title, const QString &text) {
                m_loginErrors.append({title, text, 0});
            });

    QTRY_COMPARE_WITH_TIMEOUT(state(), Application::StateNeedActivation, kTimeoutMs);
    QCOMPARE(m_states.first(), Application::StateFirstLaunch);
    // Failures of the web API are final after a few quick resends.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
        policy.resendDelayMs = 100;
        policy.networkWaitReportMs = 300;
        facade.softphoneapiV2().setResendPolicy(policy);
    }));
    QVERIFY(!m_states.contains(Application::StateDbMigration));
    // The stored tab choice was read once the back end had started.
    QTRY_COMPARE_WITH_TIMEOUT(m_application->mainTabIdx(), 3, kTimeoutMs);

    m_activation = std::make_unique<Activation>();
    connect(m_activation.get(), &Activation::activationError, this,
            [this](const QString &title, const QString &text, int type) {
                m_activationErrors.append({title, text, type});
            });
    QTRY_COMPARE_WITH_TIMEOUT(m_activation->state(), Activation::StateCredentialsInput, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_activation->model(), kTimeoutMs);
    QCOMPARE(m_activation->accounts(), QStringList());
    QVERIFY(m_activation->lastAccount().isEmpty());
    QCOMPARE(m_activation->passwordMinLength(), 8);
    QCOMPARE(m_activation->passwordMaxLength(), 16);
    QCOMPARE(m_activation->version(), QStringLiteral("5.24.0.1"));
}

void tst_SignInFlow::malformedLoginsAreRefusedOnThePage_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("e-mail") << "owner@example.test" << true;
    QTest::newRow("SIP login") << "flow_1-2.x" << true;
    QTest::newRow("percent escape") << "a%2Fb@example.test" << true;
    QTest::newRow("upper-case escape") << "a%2fB" << true;
    QTest::newRow("short escape") << "a%2@example.test" << false;
    QTest::newRow("blank inside") << "own er@example.test" << false;
    QTest::newRow("plus sign") << "owner+1@example.test" << false;
    QTest::newRow("Cyrillic") << "иван@example.test" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("empty") << "" << false;
}

// A login of the wrong form is refused by the screen with its message and
// reaches neither the back end nor the web API.
void tst_SignInFlow::malformedLoginsAreRefusedOnThePage()
{
    QFETCH(QString, login);
    QFETCH(bool, wellFormed);
    if (!login.trimmed().isEmpty())
        QCOMPARE(Activation::isLoginWellFormed(login), wellFormed);
    if (wellFormed)
        return;
    m_activationErrors.clear();
    QSignalSpy fields(m_activation.get(), &Activation::lastAccountChanged);
    const int tokenRequests = int(m_standIn.bodiesOf(QStringLiteral("getToken")).size());

    m_activation->activate(login, kWebPassword);

    QCOMPARE(m_activationErrors.size(), 1);
    QCOMPARE(m_activationErrors.first().type, int(Activation::ErrorNoError));
    QCOMPARE(m_activationErrors.first().text,
             QStringLiteral("The login you entered is not formatted correctly"));
    QCOMPARE(fields.count(), 1);
    QCOMPARE(m_activation->lastAccount(), login.trimmed());
    QTest::qWait(200);
    QCOMPARE(int(m_standIn.bodiesOf(QStringLiteral("getToken")).size()), tokenRequests);
    QCOMPARE(m_activation->state(), Activation::StateCredentialsInput);
}

void tst_SignInFlow::failedSignInIsToldAndLeavesThePageUsable_data()
{
    QTest::addColumn<QJsonObject>("tokenAnswer");
    QTest::addColumn<bool>("networkUp");
    // Told by the window (a wrong password) or by the screen (no server).
    QTest::addColumn<bool>("toldByTheWindow");

    QTest::newRow("wrong password") << rpcError(-32602, QStringLiteral("Invalid params")) << true << true;
    QTest::newRow("server error") << rpcError(-32000, QStringLiteral("Server error")) << true << false;
    QTest::newRow("connection dropped")
        << QJsonObject {{QStringLiteral("drop"), true}, {QStringLiteral("repeat"), 10}} << true << false;
    QTest::newRow("no network") << tokenAnswer(kToken) << false << false;
}

void tst_SignInFlow::failedSignInIsToldAndLeavesThePageUsable()
{
    QFETCH(QJsonObject, tokenAnswer);
    QFETCH(bool, networkUp);
    QFETCH(bool, toldByTheWindow);
    QJsonObject methods = goodScenario();
    methods.insert(QStringLiteral("getToken"), tokenAnswer);
    QVERIFY(setScenario(methods));
    m_network.setState(networkUp ? Platform::NetworkAccessibilityBits::Wired
                                 : Platform::NetworkAccessibilityBits::None);
    m_loginErrors.clear();
    m_activationErrors.clear();
    m_states.clear();

    m_activation->activate(QStringLiteral("  %1 ").arg(kWebLogin), QStringLiteral("not-the-password"));
    QCOMPARE(m_activation->lastAccount(), kWebLogin);

    if (toldByTheWindow) {
        QTRY_COMPARE_WITH_TIMEOUT(m_loginErrors.size(), 1, kTimeoutMs);
        QCOMPARE(m_loginErrors.first().text,
                 QStringLiteral("You entered wrong login or password. Try again"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_activationErrors.size(), 1, kTimeoutMs);
        // A connection problem offers to try again: it is not of type 0.
        QVERIFY(m_activationErrors.first().type != Activation::ErrorNoError);
        QCOMPARE(m_activationErrors.first().title, QStringLiteral("Attention"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_activation->state(), Activation::StateCredentialsInput, kTimeoutMs);
    QCOMPARE(state(), Application::StateNeedActivation);
    QVERIFY(!m_states.contains(Application::StateActivated));
    QTest::qWait(300);
    QCOMPARE(m_loginErrors.size() + m_activationErrors.size(), 1);
    m_network.setState(Platform::NetworkAccessibilityBits::Wired);
}

// The page signs in; the window turns to the main view, whose connection
// panel reads the line as connected, and the peer's call rings the line.
void tst_SignInFlow::signInReachesTheMainViewWithTheLineRegistered()
{
    QVERIFY(setScenario(goodScenario()));
    m_states.clear();
    QSignalSpy screenStates(m_activation.get(), &Activation::stateChanged);

    m_activation->activate(kWebLogin, kWebPassword);

    QTRY_COMPARE_WITH_TIMEOUT(state(), Application::StateActivated, kTimeoutMs);
    QCOMPARE(m_activation->state(), Activation::StateLogged);
    QVERIFY(screenStates.count() >= 2);
    QCOMPARE(screenStates.first().constFirst().value<Activation::State>(), Activation::StateLogingInProgress);

    // What the window shows now, once the line is registered.
    QVERIFY(LineRegistration::waitForRegisteredLine());
    ViewModel::Main main;
    QSignalSpy noPermissionsToAsk(&main, &ViewModel::Main::noNeedUserAccessPermissions);
    QTRY_COMPARE_WITH_TIMEOUT(main.accountConnectionState(), ConnectionStates::Connected, kTimeoutMs);
    // A desktop asks the user for nothing up front.
    QTRY_COMPARE_WITH_TIMEOUT(noPermissionsToAsk.count(), 1, kTimeoutMs);
    QCOMPARE(lineIsReachable(), std::optional<bool>(true));
}

void tst_SignInFlow::signOutReturnsToTheSignInPageAndUnregisters()
{
    m_states.clear();
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_AccountDeactivator);

    QTRY_COMPARE_WITH_TIMEOUT(state(), Application::StateNeedActivation, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_activation->state(), Activation::StateCredentialsInput, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(lineIsReachable(), std::optional<bool>(false), kTimeoutMs);
}

// The account signed in before is listed; picking it fills the fields,
// removing it empties the list and the fields.
void tst_SignInFlow::savedAccountIsPickedAndRemoved()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_activation->accounts(), QStringList {kWebLogin}, kTimeoutMs);
    QSignalSpy picked(m_activation.get(), &Activation::accountActivated);
    m_activation->setLastAccount(QString());
    m_activation->setLastPassword(QString());

    m_activation->accountsComboBoxActivated(kWebLogin);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().at(0).toString(), kWebLogin);
    QCOMPARE(m_activation->lastAccount(), kWebLogin);
    QCOMPARE(m_activation->lastPassword(), kWebPassword);

    // A text that names no saved account changes nothing.
    QSignalSpy accountChanges(m_activation.get(), &Activation::lastAccountChanged);
    QSignalSpy passwordChanges(m_activation.get(), &Activation::lastPasswordChanged);
    m_activation->accountsComboBoxActivated(QStringLiteral("nobody@example.test"));
    m_activation->accountsComboBoxActivated(QString());
    QCOMPARE(picked.count(), 1);
    QCOMPARE(accountChanges.count(), 0);
    QCOMPARE(passwordChanges.count(), 0);
    QCOMPARE(m_activation->lastAccount(), kWebLogin);
    QCOMPARE(m_activation->lastPassword(), kWebPassword);

    QSignalSpy modelChanges(m_activation.get(), &Activation::modelChanged);
    m_activation->removeAccount(kWebLogin);
    QTRY_COMPARE_WITH_TIMEOUT(modelChanges.count(), 2, kTimeoutMs);
    QCOMPARE(m_activation->accounts(), QStringList());
    QCOMPARE(m_activation->lastAccount(), QString());
    QCOMPARE(m_activation->lastPassword(), QString());

    // An unknown login removes nothing and asks for nothing.
    m_activation->removeAccount(QStringLiteral("nobody@example.test"));
    QTest::qWait(200);
    QCOMPARE(modelChanges.count(), 2);
}

void tst_SignInFlow::noSecretReachesTheLog()
{
    const QStringList log = MessageCapture::lines();
    QVERIFY(!log.isEmpty());
    for (const QString &secret : {kWebPassword, kToken, kSipPassword}) {
        for (const QString &line : std::as_const(log))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

QTEST_MAIN(tst_SignInFlow)
#include "tst_signinflow.moc"
