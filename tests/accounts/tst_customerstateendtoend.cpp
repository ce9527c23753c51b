// The customer's state end to end: the back end started as the program starts
// it, signed in through the account actions against the operator stand-in, a
// kamailio registrar and a peer SIP core. The profile's notification cards
// follow sign-in, the phone-number state and sign-out; VoIP settings that the
// operator pushes with the services while a call runs wait for its end.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountactivator.h"
#include "accountdeactivator.h"
#include "accountsmodel.h"
#include "authorizationstateconnector.h"
#include "databasethreadservice.h"
#include "interactor.h"
#include "interactorinitializedinformer.h"
#include "jsonrpcapi.h"
#include "kovaccountcontroller.h"
#include "networkaccessibility.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"
#include "phonenumberstateconnector.h"
#include "profilenotificationmodel.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "settings.h"
#include "startupbatch.h"
#include "typeregistratorprocessor.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

using namespace WebApiTest;
using ActionQueueTesting::drainQueue;
using ActionQueueTesting::onFacade;
using namespace Interactor::Action;
using Card = ProfileNotificationModel::Type;

namespace {
// Bound for most of the waits. The sign-in wait uses the activation timeout instead.
constexpr int kTimeoutMs = 10000;
// Used as the resend delay and the controller's poll and retry delays, so that polling for the
// bought number finishes quickly.
constexpr int kShortDelayMs = 100;
const QString kSipPassword = QStringLiteral("secret");
const QString kWebLogin = QStringLiteral("chief@example.test");
const QString kWebPassword = QStringLiteral("web-pass-Cs4");
const QString kOwnUser = QStringLiteral("cs");
const QString kPeerUser = QStringLiteral("carol");
// The account's cli_number. The number counts as bought once the numbers list contains it.
const QString kClientNumber = QStringLiteral("+74950000011");
// The tag of the pushed settings. Settings count as applied once the stored remote-settings tag
// equals it.
const QString kPushedTag = QStringLiteral("push-cs-1");
const QString kPushedStunServer = QStringLiteral("stun.push.example.test");

// Hands the action to the owner's queue. It runs later, so callers wait for its effect or drain
// the queue.
void queue(InteractorBase *action)
{
    ActionQueueTesting::owner()->inqueueAction(action);
}

// Wraps a list as a getCLINumbersVariants result under cliVariants.
QJsonObject numbers(const QJsonArray &list)
{
    return result({{QStringLiteral("cliVariants"), list}});
}
} // namespace

class tst_CustomerStateEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void cardsFollowSignInThePhoneNumberAndSignOut();
    void demoAccountOffersAnAccountOfItsOwn();
    void pushedVoipSettingsWaitForTheCallToEnd();

private:
    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    // An administrator of a customer whose numbers list answers in turn.
    QJsonObject administrator(const QJsonValue &numbersAnswers, const QJsonValue &servicesAnswer) const;
    bool signIn();
    bool signOut();
    QList<int> cards() const;
    // Runs work with the facade's account controller on the worker thread.
    bool onController(const std::function<void(KovAccountController &)> &work);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_network;
    RegisteredRig m_rig;
    std::unique_ptr<SipTestCore> m_peer;
    std::unique_ptr<StartUpBatch> m_startUp;
    // Owned by the facade and fetched in initTestCase. It stays valid until the worker thread
    // stops in cleanupTestCase.
    ProfileNotificationModel *m_cards = nullptr;

    // m_screen is the context for the three connectors, whose callbacks append to the state lists
    // below.
    QObject m_screen;
    QList<AccountController::AuthorizationState> m_states;
    QList<PhoneActivationObserver::ActivationState> m_lineStates;
    QList<AccountController::PhoneNumberState> m_numberStates;
};

QJsonObject tst_CustomerStateEndToEnd::administrator(const QJsonValue &numbersAnswers,
                                                     const QJsonValue &servicesAnswer) const
{
    // The account information names kClientNumber as the account's number, so a numbers answer
    // that contains it marks the number as bought.
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934601)},
                            {QStringLiteral("user_type"), QStringLiteral("admin")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("name"), QStringLiteral("Chief")},
                            {QStringLiteral("dial_id"), QStringLiteral("100")},
                            {QStringLiteral("cli_number"), kClientNumber}};
    const QJsonObject status {{QStringLiteral("contract"), true}, {QStringLiteral("active"), true}};
    const QJsonObject methods {
        {QStringLiteral("getToken"), tokenAnswer(QStringLiteral("token-cs-5"))},
        {QStringLiteral("getSipPassword"),
         sipPasswordAnswer(QStringLiteral("%1@127.0.0.1:%2").arg(kOwnUser).arg(m_rig.port()), kSipPassword)},
        {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})},
        {QStringLiteral("getCustomerStatus"), result({{QStringLiteral("status"), status}})},
        {QStringLiteral("getAvailableServicesByToken"), servicesAnswer},
        {QStringLiteral("getCLINumbersVariants"), numbersAnswers},
        {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})}};
    return {{QStringLiteral("methods"), methods}};
}

bool tst_CustomerStateEndToEnd::signIn()
{
    // Line states are cleared so that ActivatedState from an earlier sign-in does not count.
    // m_states is not cleared, so only its last entry matters here.
    m_lineStates.clear();
    queue(new IA_AccountActivator(kWebLogin, kWebPassword));
    return QTest::qWaitFor(
        [this] {
            return !m_states.isEmpty() && m_states.constLast() == AccountController::AuthorizedState
                && !m_lineStates.isEmpty()
                && m_lineStates.constLast() == PhoneActivationObserver::ActivatedState;
        },
        PhoneActivationObserver::activationTimeoutMs);
}

// Waits only for the unauthorized state. Callers drain the queue afterwards so that the cards
// reflect the sign-out.
bool tst_CustomerStateEndToEnd::signOut()
{
    queue(new IA_AccountDeactivator);
    return QTest::qWaitFor(
        [this] {
            return !m_states.isEmpty() && m_states.constLast() == AccountController::UnauthorizedState;
        },
        kTimeoutMs);
}

// Reads each row's TypeRole in order and keeps duplicates, so count checks can catch a card shown
// twice.
QList<int> tst_CustomerStateEndToEnd::cards() const
{
    QList<int> types;
    for (int row = 0; row < m_cards->rowCount(); ++row)
        types.append(m_cards->data(m_cards->index(row), ProfileNotificationModel::TypeRole).toInt());
    return types;
}

// Succeeds only if the work ran on the facade and the facade's controller is a
// KovAccountController.
bool tst_CustomerStateEndToEnd::onController(const std::function<void(KovAccountController &)> &work)
{
    bool found = false;
    const bool ran = onFacade([&work, &found](Interactor::Interactor &facade) {
        if (auto *controller = qobject_cast<KovAccountController *>(&facade.accountController())) {
            found = true;
            work(*controller);
        }
    });
    return ran && found;
}

void tst_CustomerStateEndToEnd::initTestCase()
{
    // Guards against the test reading or writing the real home directory's settings.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=true\nzel.database.debug=false"));
    Zadedodev::RegisterTypes();
    // All types are registered once, and the processor is destroyed right after.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    Platform::NetworkAccessibility::setImplFactory(m_network.factory());
    m_network.setState(Platform::NetworkAccessibilityBits::Wired);

    QVERIFY(m_rig.start());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    // A peer registered with the rig, used later to call the account's own line.
    m_peer = m_rig.registeredPeer({kPeerUser, 440, 1000, false});
    QVERIFY(m_peer);

    m_startUp = std::make_unique<StartUpBatch>();
    // The back end counts as started once the informer, queued after the start-up batch, reports
    // initialized.
    bool initialized = false;
    auto *informer = new IA_InteractorInitializedInformer;
    connect(informer, &IA_InteractorInitializedInformer::initialized, this,
            [&initialized] { initialized = true; });
    queue(informer);
    QTRY_VERIFY_WITH_TIMEOUT(initialized, kTimeoutMs);
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        // The policy starts from its defaults, and only the resend delay and the network-wait
        // report are set.
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
        policy.resendDelayMs = kShortDelayMs;
        policy.networkWaitReportMs = 300;
        facade.softphoneapiV2().setResendPolicy(policy);
        m_cards = facade.getProfileNotificationsModel();
    }));
    QVERIFY(m_cards);
    QVERIFY(onController([](KovAccountController &controller) {
        KovAccountController::Delays delays;
        delays.phoneNumberPollMs = kShortDelayMs;
        delays.definedNumberRetryMs = kShortDelayMs;
        controller.setDelays(delays);
    }));

    // The three connectors record every state change into the lists. The queue is drained so they
    // are in place before any test signs in.
    queue(new IA_AuthorizationStateConnector(
        &m_screen, [this](AccountController::AuthorizationState state) { m_states.append(state); }));
    queue(new IA_PhoneActivationObserver(
        &m_screen, [this](PhoneActivationObserver::ActivationState state) { m_lineStates.append(state); }));
    queue(new IA_PhonenumberStateConnector(
        &m_screen, [this](AccountController::PhoneNumberState state) { m_numberStates.append(state); }));
    QVERIFY(drainQueue());
}

void tst_CustomerStateEndToEnd::cleanupTestCase()
{
    // The worker thread is stopped, within ten seconds, before the objects it uses are torn down.
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    m_startUp.reset();
    m_peer.reset();
    m_rig = {};
    m_standIn.stop();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

// An administrator whose customer has no number yet sees the card asking to
// buy one; once the bought number reaches the account the card goes, and
// signing out takes every card of the account away.
void tst_CustomerStateEndToEnd::cardsFollowSignInThePhoneNumberAndSignOut()
{
    // The answers are given in turn. The first two lack kClientNumber, and the third holds it.
    const QJsonArray answers {numbers({QStringLiteral("default_zel")}),
                              numbers({QStringLiteral("default_zel")}),
                              numbers({QStringLiteral("default_zel"), kClientNumber})};
    QVERIFY(
        m_standIn.setScenario(administrator(answers, result({{QStringLiteral("services"), QJsonObject()}}))));
    m_numberStates.clear();

    QVERIFY(signIn());
    QTRY_VERIFY_WITH_TIMEOUT(cards().contains(Card::Number), kTimeoutMs);
    QCOMPARE(cards().count(Card::Number), 1);
    QVERIFY(!cards().contains(Card::AccountRequired));

    // The number is bought (the purchase itself is the billing screens'):
    // the list is asked until it holds the account's number.
    QVERIFY(onController([](KovAccountController &controller) { controller.SetPhoneNumberBuyingState(); }));
    // Traced: the sign-in asks and gets no number (NotBought). Buying starts the poll, the second
    // answer still lacks it, and the third holds it (Bought). That makes three posts.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_numberStates.isEmpty() && m_numberStates.constLast() == AccountController::Bought, kTimeoutMs);
    // Draining lets the card update from Bought run before the card list is read.
    QVERIFY(drainQueue());
    QVERIFY(!cards().contains(Card::Number));
    QCOMPARE(m_numberStates,
             QList<AccountController::PhoneNumberState>(
                 {AccountController::NotBought, AccountController::Buying, AccountController::Bought}));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getCLINumbersVariants")).size(), 3);

    // Signed in again while the customer has no number: the card is back,
    // and sign-out clears it with the rest.
    QVERIFY(signOut());
    QVERIFY(drainQueue());
    QCOMPARE(cards(), QList<int>());
    // A single answer, not a list of answers in turn, so every ask sees no number.
    QVERIFY(m_standIn.setScenario(administrator(numbers({QStringLiteral("default_zel")}),
                                                result({{QStringLiteral("services"), QJsonObject()}}))));
    QVERIFY(signIn());
    QTRY_VERIFY_WITH_TIMEOUT(cards().contains(Card::Number), kTimeoutMs);
    QVERIFY(signOut());
    QVERIFY(drainQueue());
    QCOMPARE(cards(), QList<int>());
}

// A demo account is offered an account of its own; the offer goes with it.
void tst_CustomerStateEndToEnd::demoAccountOffersAnAccountOfItsOwn()
{
    // An empty scenario, so any web API request made by the demo would go unanswered.
    QVERIFY(m_standIn.setScenario({}));
    m_states.clear();
    QVERIFY(onController([](KovAccountController &controller) {
        controller.AuthorizeDemoAccount(QStringLiteral("+79160000000"), QStringLiteral("1234"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_states.isEmpty() && m_states.constLast() == AccountController::AuthorizedState, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(cards().contains(Card::AccountRequired), kTimeoutMs);
    QVERIFY(!cards().contains(Card::Number));

    QVERIFY(signOut());
    QVERIFY(drainQueue());
    QCOMPARE(cards(), QList<int>());
    // A demo asks the web API nothing.
    QVERIFY(m_standIn.requests().isEmpty());
}

// Settings that arrive while the peer's call rings are held and applied once
// the call has ended.
void tst_CustomerStateEndToEnd::pushedVoipSettingsWaitForTheCallToEnd()
{
    const QJsonObject settings {{QStringLiteral("tag"), kPushedTag},
                                {QStringLiteral("data"),
                                 QJsonObject {{QStringLiteral("voipIceEnabled"), true},
                                              {QStringLiteral("voipStunServer"), kPushedStunServer}}}};
    QJsonObject services =
        result({{QStringLiteral("services"), QJsonObject {{QStringLiteral("settings"), settings}}}});
    // "hold" keeps the services answer back until release, so it can be let through while the call
    // rings.
    services.insert(QStringLiteral("hold"), QStringLiteral("services"));
    QVERIFY(m_standIn.setScenario(
        administrator(numbers({QStringLiteral("default_zel"), kClientNumber}), services)));
    const auto appliedTag = [] {
        QString tag;
        (void)onFacade([&tag](Interactor::Interactor &) { tag = Settings::instance().remoteSettingsTag(); });
        return tag;
    };
    // The tag must differ before sign-in, so that a match later proves the settings were applied.
    QVERIFY(appliedTag() != kPushedTag);

    QVERIFY(signIn());
    // The services request has been posted and is being held.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(QStringLiteral("getAvailableServicesByToken")).size(), 1,
                              kTimeoutMs);

    // The peer calls the line, which rings.
    const int ringingBefore = m_peer->callStates().count(LinphoneCallStateOutgoingRinging);
    QVERIFY(m_peer->invite(identity(kOwnUser)));
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->callStates().count(LinphoneCallStateOutgoingRinging) > ringingBefore,
                             kTimeoutMs);

    // release returns the number of held requests let through, and exactly one is expected here.
    QCOMPARE(m_standIn.release(QStringLiteral("services")), 1);
    const auto servicesArrived = [] {
        bool arrived = false;
        (void)onFacade([&arrived](Interactor::Interactor &facade) {
            // The services count as arrived once the current account's stored services hold
            // "settings".
            const Model::Accounts::AccountPtr_t account = facade.accountsModel().currentItem();
            arrived = account
                && account->availableServices()
                       .value(QStringLiteral("services"))
                       .toObject()
                       .contains(QStringLiteral("settings"));
        });
        return arrived;
    };
    QTRY_VERIFY_WITH_TIMEOUT(servicesArrived(), kTimeoutMs);
    // The settings reached the VoIP settings in the step that stored the services.
    QVERIFY(drainQueue());
    // While the call still rings, the tag has not changed.
    QVERIFY(appliedTag() != kPushedTag);

    m_peer->terminate();
    // Ending the call lets the held settings be applied.
    QTRY_COMPARE_WITH_TIMEOUT(appliedTag(), kPushedTag, kTimeoutMs);
    // This line runs over UDP, where ICE needs a TCP transport: applying the
    // settings switched ICE off and left the pushed STUN server unused.
    std::optional<bool> iceEnabled;
    std::optional<QString> stunServer;
    QVERIFY(onFacade([&](Interactor::Interactor &) {
        iceEnabled = Settings::instance().voipIceEnabled();
        stunServer = Settings::instance().voipStunServer();
    }));
    QCOMPARE(iceEnabled, std::optional<bool>(false));
    QVERIFY(stunServer != std::optional<QString>(kPushedStunServer));
    // Signing out ends the test and leaves the account signed out for any later test.
    QVERIFY(signOut());
}

QTEST_GUILESS_MAIN(tst_CustomerStateEndToEnd)
#include "tst_customerstateendtoend.moc"
