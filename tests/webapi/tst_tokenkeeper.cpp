// The token keeper and the calls that wait for it, against the stand-in.
#include "accountrequests.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "send.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
constexpr int kCallTimeoutMs = 10000;

Token::CredentialsFunction credentials()
{
    return [] {
        return std::make_tuple(QStringLiteral("carol"), QStringLiteral("pw"), true);
    };
}

QJsonObject methods(const QJsonObject &answers)
{
    return QJsonObject {{QStringLiteral("methods"), answers}};
}
} // namespace

class tst_TokenKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keeperSendsGetTokenFromItsConstructor();
    void postponedKeeperWaitsForTheStart();
    void answerWithoutLocationUsesApiLocation();
    void emptyTokenIsAnError();
    void expiryFetchesANewTokenForWaitingCalls();
    void secondAuthorizeReplacesTheKeeperAndItsCalls();
    void destroyWithoutKeeperDoesNothing();
    void secureCallWithoutKeeperFails();
    void getTokenWaitsForTheNetwork();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    JsonRpcApi::v2::JsonRpcApi *m_api = nullptr;
};

void tst_TokenKeeper::initTestCase()
{
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
}

void tst_TokenKeeper::init()
{
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    m_api = new JsonRpcApi::v2::JsonRpcApi;
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
    policy.resendDelayMs = 100;
    policy.networkWaitReportMs = 200;
    m_api->setResendPolicy(policy);
}

void tst_TokenKeeper::cleanup()
{
    delete m_api;
    m_api = nullptr;
}

void tst_TokenKeeper::keeperSendsGetTokenFromItsConstructor()
{
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    QCOMPARE(Token::Accessor::instance(m_api), keeper);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QSignalSpy states(keeper.data(), &Token::Keeper::stateChanged);
    QVERIFY(active.wait(kCallTimeoutMs));
    QCOMPARE(states.size(), 1);
    QCOMPARE(keeper->token(), QStringLiteral("T1"));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);

    // Starting a postponed authorisation on an active keeper changes nothing.
    keeper->onStartPostponedAuth();
    QCOMPARE(keeper->state(), Token::Keeper::Active);
    QCOMPARE(states.size(), 1);
}

void tst_TokenKeeper::postponedKeeperWaitsForTheStart()
{
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                 {QStringLiteral("getAccountBalance"), result({{QStringLiteral("balance"), 5}})}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), true);
    QCOMPARE(keeper->state(), Token::Keeper::Postponed);
    Outcome outcome;
    watch(send<GetAccountBalance>(m_api), &outcome);
    // A fixed wait: proves that a postponed keeper sends nothing, the call included.
    QTest::qWait(300);
    QCOMPARE(m_standIn.requests().size(), 0);
    QVERIFY(!outcome.ended);

    QSignalSpy expired(keeper.data(), &Token::Keeper::tokenExpired);
    keeper->onStartPostponedAuth();
    QCOMPARE(expired.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
}

void tst_TokenKeeper::answerWithoutLocationUsesApiLocation()
{
    m_api->setBackendApi(QStringLiteral("itl"));
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    QSignalSpy backendChanges(m_api, &JsonRpcApi::v2::JsonRpcApi::backendApiChanged);
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));
    // The built-in apiLocation is "zel".
    QCOMPARE(m_api->backendApi(), QStringLiteral("zel"));
    QCOMPARE(backendChanges.size(), 1);
}

void tst_TokenKeeper::emptyTokenIsAnError()
{
    QVERIFY(m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QString())}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy errors(keeper.data(), &Token::Keeper::getTokenError);
    QVERIFY(errors.wait(kCallTimeoutMs));
    QCOMPARE(errors.at(0).at(0).toInt(), -1);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("invalid token"));
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    // A fixed wait: proves that no second error and no second getToken follow.
    QTest::qWait(200);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);
}

void tst_TokenKeeper::expiryFetchesANewTokenForWaitingCalls()
{
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"),
                  QJsonArray {tokenAnswer(QStringLiteral("T1")),
                              QJsonObject {{QStringLiteral("result"),
                                            QJsonObject {{QStringLiteral("token"), QStringLiteral("T2")}}},
                                           {QStringLiteral("delayMs"), 300}}}},
                 {QStringLiteral("getAccountBalance"), result({{QStringLiteral("balance"), 5}})}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    // What the hour's timer does.
    QSignalSpy expired(keeper.data(), &Token::Keeper::tokenExpired);
    keeper->onTokenExpired();
    QCOMPARE(expired.size(), 1);
    QCOMPARE(keeper->token(), QString());
    Outcome first;
    Outcome second;
    watch(send<GetAccountBalance>(m_api), &first);
    watch(send<GetAccountBalance>(m_api), &second);
    QTRY_VERIFY_WITH_TIMEOUT(first.ended && second.ended, kCallTimeoutMs);
    QCOMPARE(first.finished, 1);
    QCOMPARE(second.finished, 1);
    const QList<QJsonObject> posts = m_standIn.bodiesOf(QStringLiteral("getAccountBalance"));
    QCOMPARE(posts.size(), 2);
    for (const QJsonObject &post : posts)
        QCOMPARE(post.value(QStringLiteral("params")).toObject().value(QStringLiteral("token")).toString(),
                 QStringLiteral("T2"));
}

void tst_TokenKeeper::secondAuthorizeReplacesTheKeeperAndItsCalls()
{
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    const QPointer<Token::Keeper> first = Token::Accessor::authorize(m_api, credentials(), true);
    Outcome waiting;
    const QPointer<BalanceReply> waitingReply = send<GetAccountBalance>(m_api);
    watch(waitingReply, &waiting);
    const QPointer<Token::Keeper> second = Token::Accessor::authorize(m_api, credentials(), true);
    QCOMPARE(Token::Accessor::instance(m_api), second);
    QVERIFY(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!waitingReply);
    // Its caller hears nothing more: the sign-in it belonged to is over.
    QCOMPARE(waiting.finished + waiting.errors + waiting.networkNotAccessible, 0);
    QCOMPARE(Token::Accessor::instance(m_api), second);
}

void tst_TokenKeeper::destroyWithoutKeeperDoesNothing()
{
    Token::Accessor::destroy(m_api);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Token::Accessor::instance(m_api));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), true);
    Token::Accessor::destroy(m_api);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Token::Accessor::instance(m_api));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!keeper);
}

void tst_TokenKeeper::secureCallWithoutKeeperFails()
{
    QVERIFY(m_standIn.setScenario({}));
    Outcome outcome;
    const QPointer<BalanceReply> reply = send<GetAccountBalance>(m_api);
    QVERIFY(reply);
    watch(reply, &outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.errorCode, JsonRpcApi::ErrorCode::AuthenticationRequired);
    QCOMPARE(m_standIn.requests().size(), 0);
}

void tst_TokenKeeper::getTokenWaitsForTheNetwork()
{
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy unreachable(keeper.data(), &Token::Keeper::networkNotAccessible);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(unreachable.wait(kCallTimeoutMs));
    QCOMPARE(m_standIn.requests().size(), 0);
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(active.wait(kCallTimeoutMs));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);
}

QTEST_GUILESS_MAIN(tst_TokenKeeper)
#include "tst_tokenkeeper.moc"
