// The account controller across accounts, against the operator stand-in and
// a real database: which listed account a login signs in, what a change of
// the current account (or of its record) announces, and a line whose SIP
// credentials do not come at once.
#include "accountcontrollertestsupport.h"
#include "accountrequests.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "kovaccountcontroller.h"
#include "send.h"
#include "settings.h"
#include "tokenkeeper.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace AccountControllerTest;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::AccountPtrList_t;
using Model::Accounts::Base;
namespace Token = JsonRpcApi::v2::Token;

namespace {
const QString kSipDomain = u"sip.example.test"_qs;

// A stored, signed-in account of an earlier run.
AccountPtr_t verifiedAccount(const QString &login, const QString &sipLogin, int id)
{
    auto account = AccountPtr_t::create();
    account->setId(id);
    account->setLogin(login);
    account->setPassword(login.isEmpty() ? QString() : kWebPassword);
    account->setKind(Base::VERIFIED);
    account->setBilling(u"zel"_qs);
    account->setSipLogin(sipLogin);
    account->setSipPassword(kSipPassword);
    account->setSipDomain(kSipDomain);
    return account;
}

QJsonObject failingTokenScenario()
{
    return methods({{u"getToken"_qs, rpcError(-32000, u"Server error"_qs)}});
}
} // namespace

class tst_AccountSessions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sipLoginSignsInItsOwnRow();
    void switchingSignedInAccountsStartsOver();
    void removingAnEarlierRowKeepsTheSession();
    void noCurrentAccountEndsTheSession();
    void userTypeAndBillingAreAnnouncedWhateverReplacesTheRecord();
    void missingSipCredentialsAreReportedAndAskedAgain();
    void refusedSipCredentialsAreAskedForOnce_data();
    void refusedSipCredentialsAreAskedForOnce();

private:
    bool waitForState(AccountController::AuthorizationState state);
    int storedAccounts() const;

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    std::unique_ptr<AccountsModel> m_accounts;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_api;
    std::unique_ptr<KovAccountController> m_controller;
};

void tst_AccountSessions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
}

void tst_AccountSessions::cleanupTestCase()
{
    DatabaseThreadService::release();
}

void tst_AccountSessions::init()
{
    QVERIFY(m_standIn.setScenario(signInScenario()));
    m_accounts = std::make_unique<AccountsModel>();
    m_api = std::make_unique<JsonRpcApi::v2::JsonRpcApi>();
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
    policy.resendDelayMs = 100;
    policy.networkWaitReportMs = 300;
    m_api->setResendPolicy(policy);
    m_controller = std::make_unique<KovAccountController>(*m_accounts, *m_api);
}

void tst_AccountSessions::cleanup()
{
    m_controller.reset();
    m_api.reset();
    m_accounts.reset();
}

bool tst_AccountSessions::waitForState(AccountController::AuthorizationState state)
{
    return QTest::qWaitFor([this, state] { return m_controller->authorizationState() == state; }, kTimeoutMs);
}

// Counted through the database thread, after every command posted before.
int tst_AccountSessions::storedAccounts() const
{
    auto *loader = new DBC_AccountsLoader;
    QObject receiver;
    std::optional<int> count;
    connect(loader, &DBC_AccountsLoader::reloaded, &receiver,
            [&count](const AccountPtrList_t &list) { count = int(list.size()); });
    DatabaseThreadService::instanceExecuteCommand(loader);
    return QTest::qWaitFor([&count] { return count.has_value(); }, kTimeoutMs) ? *count : -1;
}

// A login without "@" is a SIP login: found among the SIP logins of the
// accounts without a web login, never among the web logins, whose empty
// text every SIP-login account shares.
void tst_AccountSessions::sipLoginSignsInItsOwnRow()
{
    const AccountPtr_t other = verifiedAccount(QString(), u"2002"_qs, 41);
    const AccountPtr_t web = verifiedAccount(kWebLogin, u"1009"_qs, 42);
    m_accounts->add(other);
    m_accounts->add(web);
    QSignalSpy errors(m_controller.get(), &AccountController::error);

    // An empty login names no account, though SIP-login accounts have one.
    m_controller->Authorize(QString(), kSipPassword, false);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().at(1).toInt(), -1);
    QCOMPARE(m_accounts->currentIndex(), -1);

    QVERIFY(m_standIn.setScenario(failingTokenScenario()));
    m_controller->Authorize(u"1001"_qs, kSipPassword, false);
    QVERIFY(errors.wait(kTimeoutMs));
    QVERIFY(waitForState(AccountController::UnauthorizedState));
    QCOMPARE(m_accounts->rowCount(), 3);

    QVERIFY(m_standIn.setScenario(signInScenario()));
    m_controller->Authorize(u"1001"_qs, kSipPassword, false);
    QVERIFY(waitForState(AccountController::AuthorizedState));
    QCOMPARE(m_accounts->rowCount(), 3);
    const AccountPtr_t current = m_controller->getCurrentAccount();
    QCOMPARE(m_accounts->currentIndex(), 2);
    QCOMPARE(current->sipLogin(), u"1001"_qs);
    QVERIFY(current->login().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(current->id() > 0, kTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs)
                 .constLast()
                 .value(u"params"_qs)
                 .toObject()
                 .value(u"username"_qs)
                 .toString(),
             u"1001"_qs);
    // The other SIP-login account was left as it was.
    QCOMPARE(other->kind(), Base::VERIFIED);
    QCOMPARE(other->id(), 41);
    QCOMPARE(other->sipLogin(), u"2002"_qs);
}

// Another account is a new session, even when both are signed in: the
// state starts over and the values of the previous one are gone.
void tst_AccountSessions::switchingSignedInAccountsStartsOver()
{
    QVERIFY(m_standIn.setScenario(administratorScenario({{u"contract"_qs, true}}, {kClientNumber})));
    const AccountPtr_t first = verifiedAccount(kWebLogin, u"1001"_qs, 51);
    const AccountPtr_t second = verifiedAccount(u"bob@example.test"_qs, u"1002"_qs, 52);
    m_accounts->add(first);
    m_accounts->add(second);
    m_controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->customerStatus(), AccountController::CS_Active, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->phoneNumberState(), AccountController::Bought, kTimeoutMs);

    QList<AccountController::AuthorizationState> states;
    connect(m_controller.get(), &AccountController::authorizationStateChanged, this,
            [&states](AccountController::AuthorizationState state) { states.append(state); });
    QSignalSpy unauthorized(m_controller.get(), &AccountController::unauthorized);
    QSignalSpy statuses(m_controller.get(), &AccountController::customerStatusChanged);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);

    m_controller->Authorize(u"bob@example.test"_qs, kWebPassword, false);
    QCOMPARE(states, QList({AccountController::UnauthorizedState, AccountController::AuthorizedState}));
    QCOMPARE(unauthorized.size(), 1);
    QCOMPARE(statuses.constFirst().at(0).value<AccountController::CustomerStatus>(),
             AccountController::CS_Unknown);
    QCOMPARE(credentials.constFirst().at(0).toString(), u"sip:1002@sip.example.test"_qs);
    QCOMPARE(m_controller->getCurrentAccount(), second);
}

// The current account keeps its session when only its row number changes.
void tst_AccountSessions::removingAnEarlierRowKeepsTheSession()
{
    m_accounts->add(verifiedAccount(u"ann@example.test"_qs, u"1003"_qs, 61));
    const AccountPtr_t current = verifiedAccount(kWebLogin, u"1001"_qs, 62);
    m_accounts->add(current);
    m_controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getAccountInfo"_qs).size(), 1, kTimeoutMs);
    const auto keeper = Token::Accessor::instance(m_api.get());
    QSignalSpy states(m_controller.get(), &AccountController::authorizationStateChanged);
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);

    m_accounts->removeByIndex(0);
    QCOMPARE(m_accounts->currentIndex(), 0);
    // A fixed wait: proves that removing another row starts no new session.
    QTest::qWait(200);
    QVERIFY(states.isEmpty());
    QVERIFY(credentials.isEmpty());
    QCOMPARE(Token::Accessor::instance(m_api.get()), keeper);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 1);
    QCOMPARE(m_controller->getCurrentAccount(), current);
}

// With no account current, no call waits for or goes out under the previous
// account's session: a demo account's keeper waits for a start that never
// comes, and a call behind it waited for good.
void tst_AccountSessions::noCurrentAccountEndsTheSession()
{
    m_controller->AuthorizeDemoAccount(u"+70000000000"_qs, u"1234"_qs);
    QVERIFY(m_controller->getCurrentAccount());
    QCOMPARE(Token::Accessor::instance(m_api.get())->state(), Token::Keeper::Postponed);

    m_accounts->setCurrentIndex(-1);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Token::Accessor::instance(m_api.get()));
    const QPointer<JsonRpcApi::v2::BalanceReply> reply =
        JsonRpcApi::v2::send<JsonRpcApi::v2::GetAccountBalance>(m_api.get());
    QVERIFY(reply);
    QSignalSpy failed(reply.data(), &JsonRpcApi::v2::ReplyBase::error);
    QVERIFY(failed.wait(kTimeoutMs));
    QCOMPARE(failed.constFirst().at(0).toInt(), JsonRpcApi::ErrorCode::AuthenticationRequired);
    QVERIFY(m_standIn.bodiesOf(u"getAccountBalance"_qs).isEmpty());
}

// The user type and billing of the current account are announced when they
// change, whether the record is edited, replaced in its row or reloaded, and
// not when other fields change.
void tst_AccountSessions::userTypeAndBillingAreAnnouncedWhateverReplacesTheRecord()
{
    QSignalSpy types(m_controller.get(), &AccountController::accountUserTypeChanged);
    QSignalSpy billings(m_controller.get(), &AccountController::accountBillingChanged);
    const AccountPtr_t stored = verifiedAccount(kWebLogin, u"1001"_qs, 71);
    m_accounts->add(stored);
    m_controller->Authorize(kWebLogin, kWebPassword, false);
    // The stored account's billing at once; its user type with the account information.
    QCOMPARE(billings.size(), 1);
    QCOMPARE(billings.constFirst().at(0).toString(), u"zel"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(types.size(), 1, kTimeoutMs);
    QCOMPARE(types.constFirst().at(0).value<Base::Type>(), Base::USER_TYPE_USER);
    // A fixed wait: proves that the billing is announced once only.
    QTest::qWait(200);
    QCOMPARE(billings.size(), 1);

    const AccountPtr_t replaced = m_accounts->currentItemCopy();
    replaced->setType(Base::USER_TYPE_ADMIN);
    replaced->setBilling(u"itl"_qs);
    m_accounts->updateCurrentAccount(replaced);
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.constLast().at(0).value<Base::Type>(), Base::USER_TYPE_ADMIN);
    QCOMPARE(billings.size(), 2);
    QCOMPARE(billings.constLast().at(0).toString(), u"itl"_qs);

    const AccountPtr_t renamed = m_accounts->currentItemCopy();
    renamed->setName(u"Someone else"_qs);
    m_accounts->updateCurrentAccount(renamed);
    QCOMPARE(types.size(), 2);
    QCOMPARE(billings.size(), 2);

    const AccountPtr_t reloaded = m_accounts->currentItemCopy();
    reloaded->setBilling(u"zel"_qs);
    m_accounts->setItems({reloaded});
    QCOMPARE(m_controller->getCurrentAccount(), reloaded);
    QCOMPARE(billings.size(), 3);
    QCOMPARE(billings.constLast().at(0).toString(), u"zel"_qs);
    // A reload is not a new session.
    QCOMPARE(m_controller->authorizationState(), AccountController::AuthorizedState);
}

// Signed in without a line: the server's refusal is shown (not a lost
// connection) until "getSipPassword" answers on a later attempt.
void tst_AccountSessions::missingSipCredentialsAreReportedAndAskedAgain()
{
    QJsonObject scenario = signInScenario();
    QJsonObject answers = scenario.value(u"methods"_qs).toObject();
    const QJsonValue credentialsAnswer = answers.value(u"getSipPassword"_qs);
    answers.insert(u"getSipPassword"_qs,
                   QJsonArray {rpcError(-32000, u"Server error"_qs), credentialsAnswer});
    scenario.insert(u"methods"_qs, answers);
    QVERIFY(m_standIn.setScenario(scenario));
    QList<AccountController::Connection> connections;
    connect(m_controller.get(), &AccountController::connectionChanged, this,
            [&connections](AccountController::Connection connection) { connections.append(connection); });
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);

    m_controller->Authorize(kWebLogin, kWebPassword, false);
    QVERIFY(waitForState(AccountController::AuthorizedState));
    QTRY_VERIFY_WITH_TIMEOUT(!connections.isEmpty(), kTimeoutMs);
    QCOMPARE(connections.constFirst(), AccountController::ServiceRefused);
    QCOMPARE(m_controller->authorizationState(), AccountController::AuthorizedState);

    // Asked again at the latest after a pause, sooner when another answer
    // shows the server works (here the account information).
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, 2 * kTimeoutMs);
    QCOMPARE(credentials.constFirst().at(0).toString(), u"sip:1001@sip.example.test"_qs);
    QCOMPARE(connections,
             QList({AccountController::ServiceRefused, AccountController::ConnectionAccessible}));
    QCOMPARE(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), 2);
}

void tst_AccountSessions::refusedSipCredentialsAreAskedForOnce_data()
{
    QTest::addColumn<QString>("serverPassword");
    QTest::newRow("changed on the server") << u"sip-pass-N3w"_qs;
    QTest::newRow("unchanged") << kSipPassword;
}

// The registrar refused the line's password: the server is asked for it
// once, as after the sign-in. A changed password is stored and announced
// (the facade registers the line with it); an unchanged one is left refused,
// however often the refusal is reported again.
void tst_AccountSessions::refusedSipCredentialsAreAskedForOnce()
{
    QFETCH(QString, serverPassword);
    const bool changed = serverPassword != kSipPassword;
    QJsonObject scenario = signInScenario();
    QJsonObject answers = scenario.value(u"methods"_qs).toObject();
    answers.insert(
        u"getSipPassword"_qs,
        QJsonArray {answers.value(u"getSipPassword"_qs),
                    result({{u"sip_id"_qs, u"1001@sip.example.test"_qs}, {u"password"_qs, serverPassword}})});
    scenario.insert(u"methods"_qs, answers);
    QVERIFY(m_standIn.setScenario(scenario));
    QSignalSpy credentials(m_controller.get(), &AccountController::sipCredentials);
    m_controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    QCOMPARE(credentials.constFirst().at(1).toString(), kSipPassword);
    QCOMPARE(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), 1);

    // Proves that nothing more was asked for: the account information asked
    // afterwards has come, and with it any request sent before it.
    const auto settled = [this] {
        const qsizetype infos = m_standIn.bodiesOf(u"getAccountInfo"_qs).size();
        m_controller->UpdateAccountInfo();
        return QTest::qWaitFor(
            [this, infos] { return m_standIn.bodiesOf(u"getAccountInfo"_qs).size() > infos; }, kTimeoutMs);
    };

    m_controller->onSipCredentialsRefused();
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), 2, kTimeoutMs);
    if (changed) {
        QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 2, kTimeoutMs);
        QCOMPARE(credentials.constLast().at(0).toString(), u"sip:1001@sip.example.test"_qs);
        QCOMPARE(credentials.constLast().at(1).toString(), serverPassword);
        QCOMPARE(m_controller->getCurrentAccount()->sipPassword(), serverPassword);
    }

    // The engine reports the refusal again while the line stays refused.
    m_controller->onSipCredentialsRefused();
    m_controller->onSipCredentialsRefused();
    QVERIFY(settled());
    // New credentials are asked about once more when they too are refused.
    QCOMPARE(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), changed ? 3 : 2);
    QCOMPARE(credentials.size(), changed ? 2 : 1);
    QCOMPARE(m_controller->getCurrentAccount()->sipPassword(), serverPassword);

    // A new sign-in answers the next refusal again.
    m_controller->Unauthorize();
    QVERIFY(waitForState(AccountController::UnauthorizedState));
    m_controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), changed ? 4 : 3, kTimeoutMs);
    QVERIFY(settled());
    m_controller->onSipCredentialsRefused();
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getSipPassword"_qs).size(), changed ? 5 : 4, kTimeoutMs);
}

QTEST_GUILESS_MAIN(tst_AccountSessions)
#include "tst_accountsessions.moc"
