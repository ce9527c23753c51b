// The account controller against the operator stand-in and a real database:
// sign-in, its failures, sign-out and the remembered account ids.
#include "accountcontrollertestsupport.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "kovaccountcontroller.h"
#include "messagecapture.h"
#include "settings.h"
#include "tokenkeeper.h"
#include "webexchanges.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace WebApiTest;
using namespace AccountControllerTest;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::AccountPtrList_t;
using Model::Accounts::Base;
namespace Token = JsonRpcApi::v2::Token;

namespace {
// Reports whether the api has a token keeper. A std::runtime_error from the accessor counts as no
// keeper, just as a null one does, so tests can poll this after sign-out or a failed sign-in
// without the exception ending the test.
bool hasKeeper(JsonRpcApi::v2::JsonRpcApi *api)
{
    try {
        return !Token::Accessor::instance(api).isNull();
    } catch (const std::runtime_error &) {
        return false;
    }
}
} // namespace

class tst_KovAccountController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void signInReachesAuthorizedWithoutLeakingSecrets();
    void signInAgainWithTheCurrentLoginChangesNothing();
    void signInFailure_data();
    void signInFailure();
    void emptyLoginIsRefused();
    void switchingAccountsKeepsTheNewOneSignedIn();
    void signOut_data();
    void signOut();
    void saveCurrentAccountId_data();
    void saveCurrentAccountId();
    void demoAccountIsSignedInWithoutToken();
    void storedVerifiedAccountAnnouncesItsIdentityFirst();
    void backendOfTheTokenBecomesTheBilling();
    void customerStatusOfAnAdministrator_data();
    void customerStatusOfAnAdministrator();
    void phoneNumberOfAnAdministrator_data();
    void phoneNumberOfAnAdministrator();

private:
    bool signIn(const QString &login, const QString &password);
    AccountPtrList_t storedAccounts() const;

    QTemporaryDir m_work;
    // The scenario set on it decides the answer to each method. It also records the request
    // bodies, which the tests read back with bodiesOf.
    StandInProcess m_standIn;
    // Its factory is installed once in initTestCase. setState switches what every later
    // reachability check sees between Wired and None.
    Platform::FakeNetworkPath m_path;
    std::unique_ptr<AccountsModel> m_accounts;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_api;
    // Built in init() with references to the model and the api, so cleanup() has to reset it
    // before either of them.
    std::unique_ptr<KovAccountController> m_controller;
};

void tst_KovAccountController::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Debug output of the zel categories is turned on so the sign-in test has log lines to scan
    // for secrets; database debug stays off.
    QLoggingCategory::setFilterRules(u"zel.*.debug=true\nzel.database.debug=false"_qs);
    // Installed before any api or controller exists, so all of them see m_path's state.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
    // The spy is created only after the write, so settingsLoaded has to arrive after
    // writeDebugSettings returns; otherwise the case fails after kTimeoutMs.
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
}

void tst_KovAccountController::cleanupTestCase()
{
    // Ends, once after all tests, the database thread service that storedAccounts posts its loader
    // to.
    DatabaseThreadService::release();
}

void tst_KovAccountController::init()
{
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_standIn.setScenario(signInScenario()));
    Settings::instance().setLastAccountId(-1);
    Settings::instance().setPreviousConnectedAccountId(-1);
    m_accounts = std::make_unique<AccountsModel>();
    m_api = std::make_unique<JsonRpcApi::v2::JsonRpcApi>();
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
    // Resends come after 100 ms and a missing network is reported after 300 ms, so tests that wait
    // for a no-connection error do not sit through long timers.
    policy.resendDelayMs = 100;
    policy.networkWaitReportMs = 300;
    m_api->setResendPolicy(policy);
    m_controller = std::make_unique<KovAccountController>(*m_accounts, *m_api);
}

void tst_KovAccountController::cleanup()
{
    // Torn down in reverse order of construction, because the controller refers to the model and
    // the api.
    m_controller.reset();
    m_api.reset();
    m_accounts.reset();
}

bool tst_KovAccountController::signIn(const QString &login, const QString &password)
{
    // Both spies exist before Authorize is called, so signals emitted during the call are counted.
    // On timeout the helper returns false and the caller's QVERIFY fails.
    QSignalSpy info(m_controller.get(), &AccountController::accountInfoUpdated);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);
    m_controller->Authorize(login, password, false);
    // Both come after the token; the SIP credentials once they are stored.
    return QTest::qWaitFor([&] { return !info.isEmpty() && !credentials.isEmpty(); }, kTimeoutMs)
        && m_controller->authorizationState() == AccountController::AuthorizedState;
}

// Reads the accounts back through the database thread, after every command
// posted before.
AccountPtrList_t tst_KovAccountController::storedAccounts() const
{
    // The answer is taken over in this thread: a spy would race the database
    // thread when the answer comes before the wait begins.
    auto *loader = new DBC_AccountsLoader;
    // Lives in this thread, so the queued lambda runs here while qWaitFor spins. Destroying it on
    // return removes the connection, so a late answer cannot write into the dead optional.
    QObject receiver;
    // Keeps "no answer yet" apart from an answer that is an empty list.
    std::optional<AccountPtrList_t> accounts;
    connect(loader, &DBC_AccountsLoader::reloaded, &receiver,
            [&accounts](const AccountPtrList_t &list) { accounts = list; });
    DatabaseThreadService::instanceExecuteCommand(loader);
    // On timeout an empty list comes back; callers read that as no stored account.
    if (!QTest::qWaitFor([&accounts] { return accounts.has_value(); }, kTimeoutMs))
        return {};
    return *accounts;
}

void tst_KovAccountController::signInReachesAuthorizedWithoutLeakingSecrets()
{
    // Every message of the process while the sign-in runs.
    auto messages = std::make_unique<MessageCapture>();
    // All spies are created before the sign-in starts, so none of its signals is missed.
    QSignalSpy states(m_controller.get(), &AccountController::authorizationStateChanged);
    QSignalSpy authorized(m_controller.get(), &AccountController::authorized);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);
    QSignalSpy errors(m_controller.get(), &AccountController::error);
    QCOMPARE(m_controller->authorizationState(), AccountController::UnauthorizedState);

    const bool signedIn = signIn(kWebLogin, kWebPassword);
    // signIn has already seen the credentials; this makes sure exactly one announcement came
    // before the log is read.
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    const QStringList log = MessageCapture::lines();
    // The capture ends before any check runs, so the log holds only the sign-in's own messages.
    messages.reset();
    QVERIFY(signedIn);

    // Exactly two changes: Authorizing and then Authorized, with nothing in between.
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.at(0).at(0).value<AccountController::AuthorizationState>(),
             AccountController::AuthorizingState);
    QCOMPARE(states.at(1).at(0).value<AccountController::AuthorizationState>(),
             AccountController::AuthorizedState);
    QCOMPARE(authorized.size(), 1);
    QVERIFY(errors.isEmpty());
    QCOMPARE(credentials.constFirst().at(0).toString(), u"sip:1001@sip.example.test"_qs);
    QCOMPARE(credentials.constFirst().at(1).toString(), kSipPassword);

    const AccountPtr_t current = m_controller->getCurrentAccount();
    QVERIFY(current);
    QCOMPARE(current->login(), kWebLogin);
    QCOMPARE(current->kind(), Base::VERIFIED);
    QCOMPARE(current->billing(), u"zel"_qs);
    QCOMPARE(current->workplaceId(), u"8589934593"_qs);
    QCOMPARE(current->name(), u"Alice"_qs);
    QCOMPARE(current->type(), Base::USER_TYPE_USER);
    QCOMPARE(current->customerType(), Base::CUSTOMER_JURIDICAL_CREDIT);
    QCOMPARE(current->sipLogin(), u"1001"_qs);
    // The account has been stored with a positive id, and both settings ids take that same id.
    QVERIFY(current->id() > 0);
    QCOMPARE(Settings::instance().getLastAccountId(), current->id());
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), current->id());

    const QList<QJsonObject> tokenRequests = m_standIn.bodiesOf(u"getToken"_qs);
    // One getToken request proves nothing was resent. The password travels in the request itself;
    // only the log must not contain it.
    QCOMPARE(tokenRequests.size(), 1);
    const QJsonObject params = tokenRequests.constFirst().value(u"params"_qs).toObject();
    QCOMPARE(params.value(u"username"_qs).toString(), kWebLogin);
    QCOMPARE(params.value(u"password"_qs).toString(), kWebPassword);

    // The database holds what the list shows.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            // QTRY evaluates the lambda call again on every poll, so each attempt reads the
            // database afresh. The loop decides on the first stored account with the login.
            for (const AccountPtr_t &stored : storedAccounts())
                if (stored->login() == kWebLogin)
                    return stored->kind() == Base::VERIFIED && stored->sipLogin() == u"1001"_qs
                        && stored->workplaceId() == u"8589934593"_qs;
            // No stored account has the login yet, so QTRY polls again.
            return false;
        }(),
        kTimeoutMs);

    // An empty log would let the secret check pass without looking at anything.
    QVERIFY(!log.isEmpty());
    for (const QString &line : std::as_const(log)) {
        for (const QString &secret : {kWebPassword, kToken, kSipPassword})
            QVERIFY2(!line.contains(secret), qPrintable(u"secret in the log: "_qs + line));
    }
}

void tst_KovAccountController::signInAgainWithTheCurrentLoginChangesNothing()
{
    QVERIFY(signIn(kWebLogin, kWebPassword));
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);
    QSignalSpy states(m_controller.get(), &AccountController::authorizationStateChanged);
    // Taken before the second Authorize, so the comparison below proves the keeper was neither
    // replaced nor dropped.
    const auto keeper = Token::Accessor::instance(m_api.get());

    m_controller->Authorize(kWebLogin, kWebPassword, false);
    // A fixed wait: proves that signing in again while signed in changes nothing.
    QTest::qWait(300);
    QCOMPARE(Token::Accessor::instance(m_api.get()), keeper);
    QVERIFY(credentials.isEmpty());
    QVERIFY(states.isEmpty());
    // No second row was added and no second getToken was sent.
    QCOMPARE(m_accounts->rowCount(), 1);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 1);
}

void tst_KovAccountController::signInFailure_data()
{
    QTest::addColumn<QJsonObject>("tokenAnswer");
    QTest::addColumn<bool>("networkUp");
    QTest::addColumn<AccountController::Error>("expectedError");
    QTest::addColumn<int>("expectedCode");

    // A JSON-RPC error passes its code through. This code maps to InvalidLoginPasswordError; the
    // code in the next row maps to UnknownError.
    QTest::newRow("wrong password") << rpcError(-32602, u"Invalid params"_qs) << true
                                    << AccountController::InvalidLoginPasswordError << -32602;
    QTest::newRow("server error") << rpcError(-32000, u"Server error"_qs) << true
                                  << AccountController::UnknownError << -32000;
    // A dropped connection and a missing network end in the same error and code pair.
    QTest::newRow("connection dropped") << QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 10}} << true
                                        << AccountController::NoConnectionError << 3;
    // The token answer here is valid, so only the fake path's None state makes this row fail.
    QTest::newRow("no network") << tokenAnswer(kToken) << false << AccountController::NoConnectionError << 3;
}

void tst_KovAccountController::signInFailure()
{
    QFETCH(QJsonObject, tokenAnswer);
    QFETCH(bool, networkUp);
    QFETCH(AccountController::Error, expectedError);
    QFETCH(int, expectedCode);

    // Only getToken is answered, so no sign-in can get further than the token.
    QVERIFY(m_standIn.setScenario(methods({{u"getToken"_qs, tokenAnswer}})));
    if (!networkUp)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    QSignalSpy errors(m_controller.get(), &AccountController::error);
    QSignalSpy states(m_controller.get(), &AccountController::authorizationStateChanged);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);

    m_controller->Authorize(kWebLogin, u"wrong"_qs, false);
    // Authorize switches to Authorizing synchronously, before any answer arrives.
    QCOMPARE(m_controller->authorizationState(), AccountController::AuthorizingState);
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.constFirst().at(0).value<AccountController::Error>(), expectedError);
    QCOMPARE(errors.constFirst().at(1).toInt(), expectedCode);
    // The return to Unauthorized and the loss of the keeper may come after the error signal, so
    // both are polled.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->authorizationState(), AccountController::UnauthorizedState,
                              kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!hasKeeper(m_api.get()), kTimeoutMs);
    QCOMPARE(m_accounts->currentIndex(), -1);
    QCOMPARE(Settings::instance().getLastAccountId(), -1);
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), -1);
    QVERIFY(credentials.isEmpty());
    QCOMPARE(errors.size(), 1);
    // The login stays offered for the next attempt.
    QCOMPARE(m_accounts->rowCount(), 1);
    // The attempted login stays in the model, but only as NOT_VERIFIED.
    QCOMPARE(m_accounts->itemByIndex(0)->kind(), Base::NOT_VERIFIED);
    QCOMPARE(states.constLast().at(0).value<AccountController::AuthorizationState>(),
             AccountController::UnauthorizedState);
}

void tst_KovAccountController::emptyLoginIsRefused()
{
    QSignalSpy errors(m_controller.get(), &AccountController::error);
    m_controller->Authorize(QString(), kWebPassword, false);
    // The refusal is synchronous: one error with code -1 is there before Authorize returns, and
    // nothing is added to the model.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().at(0).value<AccountController::Error>(),
             AccountController::InvalidLoginPasswordError);
    QCOMPARE(errors.constFirst().at(1).toInt(), -1);
    QCOMPARE(m_accounts->rowCount(), 0);
    QCOMPARE(m_controller->authorizationState(), AccountController::UnauthorizedState);
    QVERIFY(!hasKeeper(m_api.get()));
    // Nothing is sent after the refusal, now or from the queue.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(webExchangesRunning(), 0);
    QVERIFY(m_standIn.requests().isEmpty());
}

// The keeper of the account signed in first goes when the next account
// becomes current; its end must not sign the next account out.
void tst_KovAccountController::switchingAccountsKeepsTheNewOneSignedIn()
{
    QVERIFY(signIn(kWebLogin, kWebPassword));
    const QString second = u"bob@example.test"_qs;
    // signIn makes new spies, so it waits for the second account's signals, not the first's.
    QVERIFY(signIn(second, u"bob-pass"_qs));
    // A fixed wait: proves that the new account stays signed in.
    QTest::qWait(200);
    QCOMPARE(m_controller->authorizationState(), AccountController::AuthorizedState);
    const AccountPtr_t current = m_controller->getCurrentAccount();
    QVERIFY(current);
    QCOMPARE(current->login(), second);
    // A keeper exists after the wait, so the first keeper's end did not take the new sign-in with
    // it.
    QVERIFY(hasKeeper(m_api.get()));
    QCOMPARE(Settings::instance().getLastAccountId(), current->id());
}

void tst_KovAccountController::signOut_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("staysListed");
    QTest::newRow("web login stays") << kWebLogin << true;
    // Signing in with the SIP number works the same way, but signing out removes that account from
    // the model and from the database.
    QTest::newRow("SIP login goes") << u"1001"_qs << false;
}

void tst_KovAccountController::signOut()
{
    QFETCH(QString, login);
    QFETCH(bool, staysListed);

    QVERIFY(signIn(login, kWebPassword));
    // The id is read before sign-out clears the current account.
    const int id = m_controller->getCurrentAccount()->id();
    QVERIFY(id > 0);
    QSignalSpy unauthorized(m_controller.get(), &AccountController::unauthorized);

    m_controller->Unauthorize();
    // Unauthorize emits unauthorized and clears the state synchronously; only the keeper may go
    // later.
    QCOMPARE(unauthorized.size(), 1);
    QCOMPARE(m_controller->authorizationState(), AccountController::UnauthorizedState);
    QCOMPARE(m_accounts->currentIndex(), -1);
    QVERIFY(!m_controller->getCurrentAccount());
    QCOMPARE(Settings::instance().getLastAccountId(), -1);
    // Sign-out keeps the account offered next time.
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), id);
    QTRY_VERIFY_WITH_TIMEOUT(!hasKeeper(m_api.get()), kTimeoutMs);
    QCOMPARE(m_accounts->rowCount(), staysListed ? 1 : 0);
    if (staysListed)
        QCOMPARE(m_accounts->itemByIndex(0)->kind(), Base::NOT_VERIFIED);

    // For the row that stays listed, the stored account must exist and be NOT_VERIFIED; for the
    // row that goes, it must be absent.
    bool stored = false;
    for (const AccountPtr_t &account : storedAccounts()) {
        if (account->id() == id) {
            stored = true;
            QCOMPARE(account->kind(), Base::NOT_VERIFIED);
        }
    }
    QCOMPARE(stored, staysListed);
}

void tst_KovAccountController::saveCurrentAccountId_data()
{
    QTest::addColumn<Base::Kind>("kind");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("becomesPrevious");
    QTest::newRow("verified") << Base::VERIFIED << true << true;
    QTest::newRow("not verified") << Base::NOT_VERIFIED << true << true;
    QTest::newRow("registering") << Base::CHECK_REGISTER << true << true;
    QTest::newRow("demo") << Base::DEMO << true << false;
    // The model holds id 8 while 7 is saved, so no listed account matches.
    QTest::newRow("not listed") << Base::VERIFIED << false << false;
}

void tst_KovAccountController::saveCurrentAccountId()
{
    QFETCH(Base::Kind, kind);
    QFETCH(bool, listed);
    QFETCH(bool, becomesPrevious);
    constexpr int kEarlier = 5;
    constexpr int kId = 7;
    // Starts from previous id 5. saveCurrentAccountId(7) always sets the last id to 7. The
    // previous id becomes 7 only if a listed account with id 7 is not DEMO. In the not-listed row
    // the added account has id 8, so the previous id stays 5.
    Settings::instance().setPreviousConnectedAccountId(kEarlier);
    auto account = AccountPtr_t::create();
    account->setLogin(u"carol@example.test"_qs);
    account->setId(listed ? kId : kId + 1);
    account->setKind(kind);
    m_accounts->add(account);

    m_controller->saveCurrentAccountId(kId);
    QCOMPARE(Settings::instance().getLastAccountId(), kId);
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), becomesPrevious ? kId : kEarlier);
}

void tst_KovAccountController::demoAccountIsSignedInWithoutToken()
{
    QSignalSpy authorized(m_controller.get(), &AccountController::authorized);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);
    m_controller->AuthorizeDemoAccount(u"+70000000000"_qs, u"1234"_qs);
    // The demo sign-in is synchronous: Authorized and one authorized signal right after the call.
    // The last id is stored later, so it is polled.
    QCOMPARE(m_controller->authorizationState(), AccountController::AuthorizedState);
    QCOMPARE(authorized.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Settings::instance().getLastAccountId() > 0, kTimeoutMs);
    const AccountPtr_t current = m_controller->getCurrentAccount();
    QVERIFY(current);
    QCOMPARE(current->kind(), Base::DEMO);
    QCOMPARE(current->billing(), u"zel"_qs);
    // A demo account never becomes the previous connected account, as in the demo row of
    // saveCurrentAccountId.
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), -1);
    // The demo account sends nothing: no call is under way once its
    // signing in is over.
    QCOMPARE(webExchangesRunning(), 0);
    QVERIFY(m_standIn.requests().isEmpty());
    QVERIFY(credentials.isEmpty());
}

// At start the engine may register with the stored identity at once; the
// token brings the same identity, which is not announced again.
void tst_KovAccountController::storedVerifiedAccountAnnouncesItsIdentityFirst()
{
    auto stored = AccountPtr_t::create();
    stored->setLogin(kWebLogin);
    stored->setPassword(kWebPassword);
    stored->setKind(Base::VERIFIED);
    stored->setBilling(u"zel"_qs);
    stored->setSipLogin(u"1001"_qs);
    stored->setSipPassword(kSipPassword);
    stored->setSipDomain(u"sip.example.test"_qs);
    // The stored account already holds the full SIP identity before Authorize is called.
    m_accounts->add(stored);
    QStringList order;
    connect(m_controller.get(), &AccountController::sipCredentials, this,
            [&order](const QString &identity) { order.append(identity); });
    connect(m_controller.get(), &AccountController::authorized, this,
            [&order] { order.append(u"authorized"_qs); });
    QSignalSpy info(m_controller.get(), &AccountController::accountInfoUpdated);

    m_controller->Authorize(kWebLogin, kWebPassword, false);
    // Checked right after Authorize returns, with no wait: the identity and then authorized are
    // emitted synchronously, before any answer.
    QCOMPARE(order, QStringList({u"sip:1001@sip.example.test"_qs, u"authorized"_qs}));
    QVERIFY(info.wait(kTimeoutMs));
    // getSipPassword is still asked once, even though the stored identity was announced already.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), 1, kTimeoutMs);
    // A fixed wait: proves that nothing more is announced or asked.
    QTest::qWait(300);
    // Still two entries, so the identity the token brings is not announced again.
    QCOMPARE(order.size(), 2);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 1);
}

// A token from another backend rewrites the billing during sign-in; the
// sign-in asks for the SIP credentials once, and the methods that backend
// does not offer give their defaults.
void tst_KovAccountController::backendOfTheTokenBecomesTheBilling()
{
    // An administrator scenario that has a contract and offers kClientNumber, with getToken
    // replaced by an answer that names the other backend.
    QJsonObject scenario = administratorScenario({{u"contract"_qs, true}}, {kClientNumber});
    QJsonObject answers = scenario.value(u"methods"_qs).toObject();
    answers.insert(u"getToken"_qs, tokenAnswer(kToken, u"itl"_qs));
    scenario.insert(u"methods"_qs, answers);
    QVERIFY(m_standIn.setScenario(scenario));
    QSignalSpy billing(m_controller.get(), &AccountController::accountBillingChanged);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);

    QVERIFY(signIn(kWebLogin, kWebPassword));
    // kClientNumber is among the offered numbers, so the state settles at Bought.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->phoneNumberState(), AccountController::Bought, kTimeoutMs);
    const AccountPtr_t current = m_controller->getCurrentAccount();
    QCOMPARE(current->billing(), u"itl"_qs);
    QVERIFY(!billing.isEmpty());
    QCOMPARE(billing.constLast().at(0).toString(), u"itl"_qs);
    QCOMPARE(current->availableServices(),
             QJsonObject({{u"services"_qs, QJsonObject {{u"call_swap_by_extension"_qs, true}}}}));
    // A fixed wait: proves that the credentials come once and no number question is asked.
    QTest::qWait(300);
    QCOMPARE(credentials.size(), 1);
    QCOMPARE(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), 1);
    // Neither number variants nor services by token are asked, even though the state reaches
    // Bought.
    QCOMPARE(m_standIn.bodiesOf(u"getCLINumbersVariants"_qs).size(), 0);
    QCOMPARE(m_standIn.bodiesOf(u"getAvailableServicesByToken"_qs).size(), 0);
}

void tst_KovAccountController::customerStatusOfAnAdministrator_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<AccountController::CustomerStatus>("expected");
    // The server's flags are booleans.
    QTest::newRow("blocked") << QJsonObject {{u"block"_qs, true}} << AccountController::CS_Blocked;
    QTest::newRow("financially blocked")
        << QJsonObject {{u"block"_qs, true}, {u"fin_block"_qs, true}} << AccountController::CS_FinBlocked;
    // Owing money without being blocked: the company stays active.
    QTest::newRow("fin_block without block")
        << QJsonObject {{u"contract"_qs, true}, {u"active"_qs, true}, {u"fin_block"_qs, true}}
        << AccountController::CS_Active;
    QTest::newRow("fin_block without block or contract")
        << QJsonObject {{u"fin_block"_qs, true}} << AccountController::CS_NeedSignContract;
    QTest::newRow("contract") << QJsonObject {{u"contract"_qs, true}} << AccountController::CS_Active;
    QTest::newRow("contract and active")
        << QJsonObject {{u"contract"_qs, true}, {u"active"_qs, true}} << AccountController::CS_Active;
    QTest::newRow("active without contract")
        << QJsonObject {{u"active"_qs, true}} << AccountController::CS_NeedSignContract;
    QTest::newRow("nothing") << QJsonObject() << AccountController::CS_NeedSignContract;
}

void tst_KovAccountController::customerStatusOfAnAdministrator()
{
    QFETCH(QJsonObject, status);
    QFETCH(AccountController::CustomerStatus, expected);
    QVERIFY(m_standIn.setScenario(administratorScenario(status, {kClientNumber})));
    QSignalSpy statuses(m_controller.get(), &AccountController::customerStatusChanged);
    QVERIFY(signIn(kWebLogin, kWebPassword));
    // The status comes after sign-in, so it is polled. It changes exactly once, and
    // getCustomerStatus is asked once.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->customerStatus(), expected, kTimeoutMs);
    QCOMPARE(m_controller->getCurrentAccount()->type(), Base::USER_TYPE_ADMIN);
    QCOMPARE(statuses.size(), 1);
    QCOMPARE(m_standIn.bodiesOf(u"getCustomerStatus"_qs).size(), 1);

    // Signing out forgets the customer.
    m_controller->Unauthorize();
    // Unauthorize resets the customer status and the number state synchronously.
    QCOMPARE(m_controller->customerStatus(), AccountController::CS_Unknown);
    QCOMPARE(m_controller->phoneNumberState(), AccountController::UnknownPhoneNumber);
}

void tst_KovAccountController::phoneNumberOfAnAdministrator_data()
{
    QTest::addColumn<QJsonArray>("numbers");
    QTest::addColumn<AccountController::PhoneNumberState>("expected");
    QTest::addColumn<QString>("numberSet");
    // The rows show: default_zel alone gives NotBought; kClientNumber in the list gives Bought
    // with no setCLIAcc; another real number gives Bought and is set with setCLIAcc; only
    // default_zel and device_customer_numbers give Buying.
    QTest::newRow("none yet") << QJsonArray {u"default_zel"_qs} << AccountController::NotBought << QString();
    QTest::newRow("presented") << QJsonArray {u"default_zel"_qs, kClientNumber} << AccountController::Bought
                               << QString();
    QTest::newRow("another number") << QJsonArray {u"default_zel"_qs, u"+74950000002"_qs}
                                    << AccountController::Bought << u"+74950000002"_qs;
    QTest::newRow("no usable number") << QJsonArray {u"default_zel"_qs, u"device_customer_numbers"_qs}
                                      << AccountController::Buying << QString();
}

void tst_KovAccountController::phoneNumberOfAnAdministrator()
{
    QFETCH(QJsonArray, numbers);
    QFETCH(AccountController::PhoneNumberState, expected);
    QFETCH(QString, numberSet);
    QVERIFY(m_standIn.setScenario(administratorScenario({{u"contract"_qs, true}}, numbers)));
    QVERIFY(signIn(kWebLogin, kWebPassword));
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->phoneNumberState(), expected, kTimeoutMs);
    // A fixed wait: proves that the number state stays.
    QTest::qWait(200);
    QCOMPARE(m_controller->phoneNumberState(), expected);
    const QList<QJsonObject> set = m_standIn.bodiesOf(u"setCLIAcc"_qs);
    // setCLIAcc is sent once with the expected number, or not at all.
    QCOMPARE(set.size(), numberSet.isEmpty() ? 0 : 1);
    if (!numberSet.isEmpty()) {
        QCOMPARE(set.constFirst().value(u"params"_qs).toObject().value(u"number"_qs).toString(), numberSet);
        // The account information is asked again for the new number.
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getAccountInfo"_qs).size(), 2, kTimeoutMs);
    }
}

// Runs the case under a QCoreApplication, whose event loop delivers the queued settings, database
// and network signals the tests wait for.
QTEST_GUILESS_MAIN(tst_KovAccountController)
#include "tst_kovaccountcontroller.moc"
