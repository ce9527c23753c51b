// The token keeper and the calls that wait for it, against the stand-in.
#include "accountrequests.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "manualtimer.h"
#include "send.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"
#include "webexchanges.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
constexpr int kCallTimeoutMs = 10000;

// The returned function gives the same login and password on every call, with true as the third
// element.
Token::CredentialsFunction credentials()
{
    return [] {
        return std::make_tuple(QStringLiteral("carol"), QStringLiteral("pw"), true);
    };
}

// Wraps method answers under "methods", the shape every scenario here is given in. An answer is
// one object, or an array whose entries answer successive calls in order.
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
    void refusedTokensEndTheSessionAfterGrowingPauses();
    void anAcceptedCallStartsTheRefusalsOver();
    void outageAfterSignInIsAskedAgain();
    void tokenIsAskedForWhenTheNetworkReturns();
    void http401RefusesTheLoginAndPassword_data();
    void http401RefusesTheLoginAndPassword();
    void resendableCallGivesUpWithoutNetwork();
    void redirectsStayOnTheApiOrigin();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    ::JsonRpcApi::v2::JsonRpcApi *m_api = nullptr;
};

void tst_TokenKeeper::initTestCase()
{
    // Installed once, before init makes the first api, and kept for every test, so m_path decides
    // the network state each api sees.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    // Started with no arguments in the temporary directory; on failure its error text becomes the
    // test message.
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
}

void tst_TokenKeeper::init()
{
    // Tests that cut the network leave it at None, so each test starts again from Wired.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    m_api = new ::JsonRpcApi::v2::JsonRpcApi;
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
    // Short delays keep every wait in these tests well under kCallTimeoutMs.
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
    // false makes the keeper start at once; with true it stays Postponed, as the next test shows.
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    // The state is still Expired while the getToken sent from the constructor is under way, and
    // instance() already returns this keeper.
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    QCOMPARE(Token::Accessor::instance(m_api), keeper);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QSignalSpy states(keeper.data(), &Token::Keeper::stateChanged);
    QVERIFY(active.wait(kCallTimeoutMs));
    // Exactly one state change, Expired to Active, and exactly one getToken sent.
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
    // true makes a postponed keeper: nothing is sent until onStartPostponedAuth.
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), true);
    QCOMPARE(keeper->state(), Token::Keeper::Postponed);
    Outcome outcome;
    // The balance call is made before any token exists, so it must wait on the keeper.
    watch(send<GetAccountBalance>(m_api), &outcome);
    // A postponed keeper sends nothing, the call included: nothing goes out,
    // now or from the queue.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(webExchangesRunning(), 0);
    QCOMPARE(m_standIn.requests().size(), 0);
    QVERIFY(!outcome.ended);

    QSignalSpy expired(keeper.data(), &Token::Keeper::tokenExpired);
    // Starting the sign-in emits tokenExpired before returning, which is why it is counted without
    // waiting. The getToken goes out afterwards, and then the call that was waiting.
    keeper->onStartPostponedAuth();
    QCOMPARE(expired.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
}

void tst_TokenKeeper::answerWithoutLocationUsesApiLocation()
{
    // Set before sign-in, so the switch to the built-in location fires backendApiChanged exactly
    // once.
    m_api->setBackendApi(QStringLiteral("itl"));
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    QSignalSpy backendChanges(m_api, &::JsonRpcApi::v2::JsonRpcApi::backendApiChanged);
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
    ManualTimer pauses;
    // Given before any pause is due, so a retry pause would be recorded here rather than run on a
    // real timer.
    keeper->setPauseSeam(pauses.timer());
    QSignalSpy errors(keeper.data(), &Token::Keeper::getTokenError);
    QVERIFY(errors.wait(kCallTimeoutMs));
    // The error carries -1 and the text "invalid token", and the keeper stays Expired.
    QCOMPARE(errors.at(0).at(0).toInt(), -1);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("invalid token"));
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    // No second error and no second getToken follow: none is under way or
    // waits for its time.
    QTRY_COMPARE_WITH_TIMEOUT(webExchangesRunning(), 0, kCallTimeoutMs);
    QCOMPARE(pauses.pauses().size(), 0);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);
}

void tst_TokenKeeper::expiryFetchesANewTokenForWaitingCalls()
{
    // getToken answers T1 first, then T2 held back 300 ms, so both balance calls below are made
    // while the new token is still on its way.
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
    // Expiry clears the token, so calls made now must wait for a new one.
    QCOMPARE(keeper->token(), QString());
    Outcome first;
    Outcome second;
    watch(send<GetAccountBalance>(m_api), &first);
    watch(send<GetAccountBalance>(m_api), &second);
    QTRY_VERIFY_WITH_TIMEOUT(first.ended && second.ended, kCallTimeoutMs);
    QCOMPARE(first.finished, 1);
    QCOMPARE(second.finished, 1);
    // Two posts, both carrying T2: neither call used the cleared token.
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
    // A second authorize on the same api replaces the keeper, and instance() returns the new one.
    const QPointer<Token::Keeper> second = Token::Accessor::authorize(m_api, credentials(), true);
    QCOMPARE(Token::Accessor::instance(m_api), second);
    // The old keeper is still alive here. It goes only when deferred deletions run, and its
    // waiting reply goes with it.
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
    // With no keeper, destroy() does nothing and instance() throws std::runtime_error.
    Token::Accessor::destroy(m_api);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Token::Accessor::instance(m_api));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), true);
    // After destroy() instance() throws at once, but the keeper object goes only when deferred
    // deletions run.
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
    QCOMPARE(outcome.errorCode, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    QCOMPARE(m_standIn.requests().size(), 0);
}

void tst_TokenKeeper::getTokenWaitsForTheNetwork()
{
    QVERIFY(
        m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}})));
    // The network is gone before sign-in. The keeper reports networkNotAccessible and sends
    // nothing; once Wired returns, it sends getToken once.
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

// The server gives tokens but refuses every call made with one: the password
// goes out a few more times, each after a longer pause, then the session is
// given up and every call ends, the later ones at once.
void tst_TokenKeeper::refusedTokensEndTheSessionAfterGrowingPauses()
{
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    // At most three renewals, with pauses starting at 100 ms and capped at 150 ms: the second
    // pause would double to 200 and is held at 150.
    policy.maxReauthorizations = 3;
    policy.reauthorizationFirstPauseMs = 100;
    policy.reauthorizationPauseCapMs = 150;
    m_api->setResendPolicy(policy);
    // Six tokens, more than the sign-in and three renewals use.
    QJsonArray tokens;
    for (int n = 1; n <= 6; ++n)
        tokens.append(tokenAnswer(QStringLiteral("T%1").arg(n)));
    // Every balance call is answered with HTTP 401 and an empty body.
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"), tokens},
                 {QStringLiteral("getAccountBalance"),
                  QJsonObject {{QStringLiteral("status"), 401}, {QStringLiteral("body"), QString()}}}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    ManualTimer pauses;
    keeper->setPauseSeam(pauses.timer());
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QSignalSpy refused(keeper.data(), &Token::Keeper::sessionRefused);
    QVERIFY(active.wait(kCallTimeoutMs));
    const auto getTokens = [this] {
        return m_standIn.bodiesOf(QStringLiteral("getToken")).size();
    };
    // Each entry: the renewals had when a pause began, and when it ended.
    QList<std::pair<int, int>> renewalsAroundPauses;

    // Calls keep coming, as the program's own would; each is refused. A
    // pause ends only when the test says so: until then no password goes out.
    for (int call = 0; call < 10 && refused.isEmpty(); ++call) {
        Outcome outcome;
        watch(send<GetAccountBalance>(m_api), &outcome);
        while (!outcome.ended) {
            // On each turn, either the call ends or the keeper starts a pause before its next
            // getToken.
            QTRY_VERIFY_WITH_TIMEOUT(outcome.ended || pauses.waiting() > 0, kCallTimeoutMs);
            if (outcome.ended)
                break;
            // tokenActive fired once for the sign-in, so renewals are its count minus one. While
            // the pause waits, no getToken beyond those may have gone out.
            const int renewals = int(active.size()) - 1;
            QCOMPARE(getTokens(), 1 + renewals);
            // Ending the pause must bring exactly one more renewal.
            QVERIFY(pauses.runNext());
            QTRY_COMPARE_WITH_TIMEOUT(active.size(), renewals + 2, kCallTimeoutMs);
            // The first refusal renews at once, with no pause. The next refusal pauses 100 ms and
            // records {1, 2}, and the one after pauses 150 ms and records {2, 3}. The refusal
            // after that reaches the limit of 3 and ends the session.
            renewalsAroundPauses.append({renewals, int(active.size()) - 1});
        }
        // Each refused call ends with AuthenticationRequired and never as finished.
        QCOMPARE(outcome.finished, 0);
        QCOMPARE(outcome.errorCode, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    }
    // The sign-in and three renewals: never one per refused call.
    QCOMPARE(getTokens(), 1 + policy.maxReauthorizations);
    QCOMPARE(active.size(), 1 + policy.maxReauthorizations);
    // The first renewal at once, the second after the first pause, the third
    // after a longer one (held to the cap).
    QCOMPARE(
        pauses.pauses(),
        (QList<std::chrono::milliseconds> {std::chrono::milliseconds(100), std::chrono::milliseconds(150)}));
    QCOMPARE(renewalsAroundPauses, (QList<std::pair<int, int>> {{1, 2}, {2, 3}}));
    // sessionRefused fires once, and no pause is left waiting.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(pauses.waiting(), 0);

    // Later calls end at once: no password goes out any more.
    Outcome later;
    watch(send<GetAccountBalance>(m_api), &later);
    QTRY_VERIFY_WITH_TIMEOUT(later.ended, kCallTimeoutMs);
    QCOMPARE(later.errorCode, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1 + policy.maxReauthorizations);
}

// A token refused now and then, with calls accepted in between, is renewed
// every time: the cap counts refusals in a row.
void tst_TokenKeeper::anAcceptedCallStartsTheRefusalsOver()
{
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    // A limit of 1: if refusals were counted over the whole session, the second refusal would end
    // it.
    policy.maxReauthorizations = 1;
    m_api->setResendPolicy(policy);
    const QJsonObject refusedOnce {{QStringLiteral("status"), 401}, {QStringLiteral("body"), QString()}};
    const QJsonObject balance = result({{QStringLiteral("balance"), QStringLiteral("5")}});
    // Balance answers alternate 401 and success; getToken has four tokens, for the sign-in and
    // three renewals.
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"),
                  QJsonArray {tokenAnswer(QStringLiteral("T1")), tokenAnswer(QStringLiteral("T2")),
                              tokenAnswer(QStringLiteral("T3")), tokenAnswer(QStringLiteral("T4"))}},
                 {QStringLiteral("getAccountBalance"),
                  QJsonArray {refusedOnce, balance, refusedOnce, balance, refusedOnce, balance}}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QSignalSpy refused(keeper.data(), &Token::Keeper::sessionRefused);
    QVERIFY(active.wait(kCallTimeoutMs));
    for (int round = 0; round < 3; ++round) {
        Outcome call;
        watch(send<GetAccountBalance>(m_api), &call);
        QTRY_VERIFY_WITH_TIMEOUT(call.ended, kCallTimeoutMs);
        // In each round the call is refused, the token renewed, and the call resent and answered,
        // so it finishes.
        QCOMPARE(call.finished, 1);
    }
    QCOMPARE(refused.size(), 0);
    // Four getToken: the sign-in and one renewal per round.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 4);
}

// Signed in, the token runs out while the server fails: the calls waiting
// for a token end with an error, and the token is asked for again until the
// server answers.
void tst_TokenKeeper::outageAfterSignInIsAskedAgain()
{
    // An HTTP 500 carrying an HTML page instead of JSON.
    const QJsonObject failing {{QStringLiteral("status"), 500},
                               {QStringLiteral("body"), QStringLiteral("<html>down</html>")},
                               {QStringLiteral("contentType"), QStringLiteral("text/html")}};
    // getToken answers in turn: T1, the failing page, a null result without a token, then T2.
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"),
                  QJsonArray {tokenAnswer(QStringLiteral("T1")), failing,
                              QJsonObject {{QStringLiteral("result"), QJsonValue::Null}},
                              tokenAnswer(QStringLiteral("T2"))}},
                 {QStringLiteral("getAccountBalance"),
                  result({{QStringLiteral("balance"), QStringLiteral("5")}})}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    ManualTimer pauses;
    keeper->setPauseSeam(pauses.timer());
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    QSignalSpy failed(keeper.data(), &Token::Keeper::authorizationFailed);
    // Expiry asks for a new token, and that request meets the failing answer.
    keeper->onTokenExpired();
    Outcome waiting;
    watch(send<GetAccountBalance>(m_api), &waiting);
    // authorizationFailed fires, and the waiting call ends with one error instead of waiting
    // through the retries.
    QVERIFY(failed.wait(kCallTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(waiting.ended, kCallTimeoutMs);
    QCOMPARE(waiting.errors, 1);
    // The failing answer, the answer without a token, then the token: each
    // getToken after a failure waits out a pause, the second longer.
    QCOMPARE(pauses.waiting(), 1);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 2);
    QVERIFY(pauses.runNext());
    // The null result has no token, so it fails too and another pause starts.
    QTRY_COMPARE_WITH_TIMEOUT(pauses.waiting(), 1, kCallTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 3);
    QVERIFY(pauses.runNext());
    // The fourth answer brings T2, and tokenActive fires a second time.
    QTRY_COMPARE_WITH_TIMEOUT(active.size(), 2, kCallTimeoutMs);
    const ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    // The two pauses are tokenRetryFirstPauseMs, then twice that.
    QCOMPARE(
        pauses.pauses(),
        (QList<std::chrono::milliseconds> {std::chrono::milliseconds(policy.tokenRetryFirstPauseMs),
                                           std::chrono::milliseconds(2 * policy.tokenRetryFirstPauseMs)}));
    QCOMPARE(keeper->token(), QStringLiteral("T2"));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 4);
    Outcome after;
    watch(send<GetAccountBalance>(m_api), &after);
    QTRY_VERIFY_WITH_TIMEOUT(after.ended, kCallTimeoutMs);
    QCOMPARE(after.finished, 1);
}

void tst_TokenKeeper::tokenIsAskedForWhenTheNetworkReturns()
{
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    policy.networkWaitLimitMs = 300;
    // Far longer than the test waits: only the network's return can bring the token.
    policy.tokenRetryFirstPauseMs = 600000;
    m_api->setResendPolicy(policy);
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"),
                  QJsonArray {tokenAnswer(QStringLiteral("T1")), tokenAnswer(QStringLiteral("T2"))}}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    m_path.setState(Platform::NetworkAccessibilityBits::None);
    QSignalSpy errors(keeper.data(), &Token::Keeper::getTokenError);
    keeper->onTokenExpired();
    QVERIFY(errors.wait(kCallTimeoutMs));
    QCOMPARE(errors.constLast().at(0).toInt(), int(QNetworkReply::UnknownNetworkError));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);
    // Wired again: a getToken goes out long before the 600000 ms pause could end, and it brings
    // T2.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTRY_COMPARE_WITH_TIMEOUT(active.size(), 2, kCallTimeoutMs);
    QCOMPARE(keeper->token(), QStringLiteral("T2"));
}

void tst_TokenKeeper::http401RefusesTheLoginAndPassword_data()
{
    QTest::addColumn<QJsonObject>("refusal");
    QTest::newRow("bare 401") << QJsonObject {{QStringLiteral("status"), 401},
                                              {QStringLiteral("body"), QString()}};
    QTest::newRow("401 with a web page") << QJsonObject {
        {QStringLiteral("status"), 401},
        {QStringLiteral("body"), QStringLiteral("<html><body>Authorization Required</body></html>")},
        {QStringLiteral("contentType"), QStringLiteral("text/html")}};
}

// getToken carries the login and password: HTTP 401 refuses them, and
// callers read 204 as a wrong login or password. The keeper of a session
// that had a token, which asks again after an outage, waits for nothing:
// the refused password is not sent again by itself.
void tst_TokenKeeper::http401RefusesTheLoginAndPassword()
{
    // Each row is the answer to the second getToken.
    QFETCH(QJsonObject, refusal);
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    // Far longer than the test: a retry could only be a timer still running.
    policy.tokenRetryFirstPauseMs = 600000;
    m_api->setResendPolicy(policy);
    QVERIFY(m_standIn.setScenario(methods(
        {{QStringLiteral("getToken"),
          QJsonArray {tokenAnswer(QStringLiteral("T1")), refusal, tokenAnswer(QStringLiteral("T2"))}}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    QSignalSpy errors(keeper.data(), &Token::Keeper::getTokenError);
    keeper->onTokenExpired();
    QVERIFY(errors.wait(kCallTimeoutMs));
    // The refusal arrives as AuthenticationRequired, which checkUnAuthorizedError accepts and
    // checkNoNetworkError does not.
    const int code = errors.constFirst().at(0).toInt();
    QCOMPARE(code, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    QVERIFY(::JsonRpcApi::checkUnAuthorizedError(code));
    QVERIFY(!::JsonRpcApi::checkNoNetworkError(code));
    // The keeper has timers, yet none is running, so no retry is scheduled.
    const QList<QTimer *> timers = keeper->findChildren<QTimer *>();
    QVERIFY(!timers.isEmpty());
    for (const QTimer *timer : timers)
        QVERIFY(!timer->isActive());
    // Nor does the network's return send it.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    for (const QTimer *timer : timers)
        QVERIFY(!timer->isActive());
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    // Two getToken: the sign-in and the refused one. T2 is never fetched.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 2);
}

void tst_TokenKeeper::resendableCallGivesUpWithoutNetwork()
{
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    // With a 400 ms limit, a call made without network must end within the test.
    policy.networkWaitLimitMs = 400;
    m_api->setResendPolicy(policy);
    QVERIFY(m_standIn.setScenario(methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                           {QStringLiteral("getSipPassword"),
                                            result({{QStringLiteral("sip_id"), QStringLiteral("1@h")},
                                                    {QStringLiteral("password"), QStringLiteral("p")}})}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    Outcome outcome;
    watch(send<GetSipPassword>(m_api), &outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    // Told of the missing network, then ended with a no-network error: never a wait for good.
    QCOMPARE(outcome.networkNotAccessible, 1);
    QCOMPARE(outcome.errors, 1);
    QVERIFY(::JsonRpcApi::checkNoNetworkError(outcome.errorCode));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size(), 0);
}

// The body carries the token: a redirect to another origin is never
// followed, one to the same origin is.
void tst_TokenKeeper::redirectsStayOnTheApiOrigin()
{
    QTcpServer elsewhere;
    QVERIFY(elsewhere.listen(QHostAddress::LocalHost));
    int connections = 0;
    // Counts and drops any connection it receives.
    connect(&elsewhere, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete elsewhere.nextPendingConnection();
    });
    const QString away = QStringLiteral("http://127.0.0.1:%1/api/phone/common").arg(elsewhere.serverPort());
    const QString here = m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/phone/common2"))).toString();
    const auto redirectTo = [](const QString &location) {
        return QJsonObject {
            {QStringLiteral("status"), 307},
            {QStringLiteral("body"), QString()},
            {QStringLiteral("headers"), QJsonObject {{QStringLiteral("Location"), location}}}};
    };
    // Balance answers in turn: a redirect away, a redirect here, then a result. The first call
    // meets the first answer; the second call meets the next two.
    QVERIFY(m_standIn.setScenario(
        methods({{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                 {QStringLiteral("getAccountBalance"),
                  QJsonArray {redirectTo(away), redirectTo(here),
                              result({{QStringLiteral("balance"), QStringLiteral("5")}})}}})));
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    Outcome refused;
    watch(send<GetAccountBalance>(m_api), &refused);
    QTRY_VERIFY_WITH_TIMEOUT(refused.ended, kCallTimeoutMs);
    QCOMPARE(refused.finished, 0);
    // The redirect away is not followed, and the call ends with UnknownServerError.
    QCOMPARE(refused.errorCode, int(QNetworkReply::UnknownServerError));
    Outcome followed;
    watch(send<GetAccountBalance>(m_api), &followed);
    QTRY_VERIFY_WITH_TIMEOUT(followed.ended, kCallTimeoutMs);
    // The redirect here is followed and gets the result.
    QCOMPARE(followed.finished, 1);
    // Nothing reached the other origin, not even a connection still queued
    // for its server to take.
    QVERIFY(!elsewhere.waitForNewConnection(0));
    QCOMPARE(connections, 0);
}

QTEST_GUILESS_MAIN(tst_TokenKeeper)
#include "tst_tokenkeeper.moc"
