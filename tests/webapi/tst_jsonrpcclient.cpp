// The JSON-RPC client against the operator stand-in: real HTTP, real
// QNetworkReply errors, a fake network path.
#include "accountrequests.h"
#include "errorcodes.h"
#include "gettoken.h"
#include "jsonrpcapi.h"
#include "messagecapture.h"
#include "send.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
constexpr int kCallTimeoutMs = 10000;

// A method answered with {"success": ...}, the shape many catalogue methods share.
class ProbeSuccess : public SecureRequestBase<SecureSuccessReply, false>
{
public:
    // The method name the scenarios key on, so successReplies can script its answer.
    QString methodName() const override { return QStringLiteral("probeSuccess"); }
    // Posted to the common path, the same as getAccountBalance.
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

// Fixed credentials for every authorize. envelopeAndHeaders checks them in the getToken params,
// and debugDumpHidesSecrets requires that the password never appears in the log.
Token::CredentialsFunction credentials()
{
    return [] {
        return std::make_tuple(QStringLiteral("alice"), QStringLiteral("s3cret-pass"), false);
    };
}
} // namespace

class tst_JsonRpcClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void envelopeAndHeaders();
    void answers_data();
    void answers();
    void successReplies_data();
    void successReplies();
    void http401RenewsTokenAndResendsOnce();
    void tokenInvalidRenewsToken();
    void refusedTokenIsCapped();
    void getTokenFailingForGoodFailsWaitingCalls_data();
    void getTokenFailingForGoodFailsWaitingCalls();
    void droppedConnectionIsResent();
    void resendIsCapped();
    void networkWaitPostsWhenReachable();
    void unreachableCallThatMayNotResend();
    void backendSwitchRefusesMethod();
    void sipCredentials_data();
    void sipCredentials();
    void accountInfo_data();
    void accountInfo();
    void debugDumpHidesSecrets();
    void errorDataLoggedWithoutSecrets();

private:
    bool authorize(const QJsonObject &scenario);
    template<typename Request, typename... Args>
    QPointer<typename Request::ReplyType> call(Outcome *outcome, Args &&...args);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    ::JsonRpcApi::v2::JsonRpcApi *m_api = nullptr;
};

void tst_JsonRpcClient::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    // Installed once, before init creates the first api object, so that every api object reads
    // reachability from m_path.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    // JsonRpcDebugging turns on the dumps that debugDumpHidesSecrets reads. The owner key shows up
    // in the getToken params. sipDomain is the fallback domain in the sipCredentials rows.
    QVERIFY(writeDebugSettings(
        m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api"))),
        {{QStringLiteral("JsonRpcDebugging"), true},
         {QStringLiteral("ownerKey"), QStringLiteral("OwnerKeyOfTheTests00000000000000000000")},
         {QStringLiteral("sipDomain"), QStringLiteral("sip.example.test")}}));
}

// Each test starts wired, with a fresh api object and short resend timings so that resends and
// network waits finish well within kCallTimeoutMs.
void tst_JsonRpcClient::init()
{
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    m_api = new ::JsonRpcApi::v2::JsonRpcApi;
    ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
    // 100 ms between resends; after 300 ms without network, the wait is reported.
    policy.resendDelayMs = 100;
    policy.networkWaitReportMs = 300;
    m_api->setResendPolicy(policy);
}

void tst_JsonRpcClient::cleanup()
{
    // Deleting the api object ends any calls left from the test before the next init.
    delete m_api;
    m_api = nullptr;
}

// Installs the scenario, then asks for a token. It returns true only if tokenActive fires within
// the timeout, and false at once if the scenario is not accepted.
bool tst_JsonRpcClient::authorize(const QJsonObject &scenario)
{
    if (!m_standIn.setScenario(scenario))
        return false;
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    // The spy is made after authorize returns, so it counts a tokenActive emitted later from the
    // event loop.
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    return active.wait(kCallTimeoutMs);
}

template<typename Request, typename... Args>
QPointer<typename Request::ReplyType> tst_JsonRpcClient::call(Outcome *outcome, Args &&...args)
{
    // Sends the request with its arguments through send(). A null reply is returned unwatched, and
    // the tests then QVERIFY it.
    QPointer<typename Request::ReplyType> reply = send<Request>(m_api, std::forward<Args>(args)...);
    if (reply)
        watch(reply, outcome);
    return reply;
}

void tst_JsonRpcClient::envelopeAndHeaders()
{
    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                     {QStringLiteral("getAccountBalance"),
                                      result({{QStringLiteral("balance"), QStringLiteral("10.00")},
                                              {QStringLiteral("currency"), QStringLiteral("RUB")}})}}}}));
    // The api reports each completed request with its method name and duration in ms.
    QSignalSpy durations(m_api, &::JsonRpcApi::v2::JsonRpcApi::requestCompletedWithDuration);
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(durations.size(), 1);
    // Only the balance call is reported, by name and with a duration of at least zero.
    QCOMPARE(durations.at(0).at(0).toString(), QStringLiteral("getAccountBalance"));
    QVERIFY(durations.at(0).at(1).toLongLong() >= 0);

    // Two posts are recorded: getToken first, then getAccountBalance.
    const QJsonArray requests = m_standIn.requests();
    QCOMPARE(requests.size(), 2);
    // Each request id is 32 lowercase hex characters, and the two ids must differ.
    const QRegularExpression hexId(QStringLiteral("^[0-9a-f]{32}$"));
    QStringList ids;
    for (const QJsonValue &entry : requests) {
        const QJsonObject request = entry.toObject();
        const QJsonObject headers = request.value(QStringLiteral("headers")).toObject();
        QCOMPARE(request.value(QStringLiteral("httpMethod")).toString(), QStringLiteral("POST"));
        QCOMPARE(headers.value(QStringLiteral("content-type")).toString(),
                 QStringLiteral("application/json"));
        QCOMPARE(headers.value(QStringLiteral("user-agent")).toString(),
                 QStringLiteral("ZelPhone-Linux-5.24.0.1"));
        const QJsonObject body =
            QJsonDocument::fromJson(request.value(QStringLiteral("body")).toString().toUtf8()).object();
        // The envelope has exactly these four members and nothing more.
        QCOMPARE(body.keys(),
                 (QStringList {QStringLiteral("id"), QStringLiteral("jsonrpc"), QStringLiteral("method"),
                               QStringLiteral("params")}));
        QCOMPARE(body.value(QStringLiteral("jsonrpc")).toString(), QStringLiteral("2.0"));
        QVERIFY(hexId.match(body.value(QStringLiteral("id")).toString()).hasMatch());
        ids << body.value(QStringLiteral("id")).toString();
    }
    QVERIFY(ids.at(0) != ids.at(1));

    const QJsonObject getToken = requests.at(0).toObject();
    // The token is asked at its own path, not at the common one.
    QCOMPARE(getToken.value(QStringLiteral("path")).toString(), QStringLiteral("/api/phone/get_token_rpc"));
    // The getToken params carry the owner key from the debug settings plus the credentials.
    QCOMPARE(
        m_standIn.bodiesOf(QStringLiteral("getToken")).value(0).value(QStringLiteral("params")).toObject(),
        (QJsonObject {{QStringLiteral("owner_key"), QStringLiteral("OwnerKeyOfTheTests00000000000000000000")},
                      {QStringLiteral("username"), QStringLiteral("alice")},
                      {QStringLiteral("password"), QStringLiteral("s3cret-pass")}}));
    // The method itself goes to the common path with the token as its only param.
    QCOMPARE(requests.at(1).toObject().value(QStringLiteral("path")).toString(),
             QStringLiteral("/api/phone/common"));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance"))
                 .value(0)
                 .value(QStringLiteral("params"))
                 .toObject(),
             (QJsonObject {{QStringLiteral("token"), QStringLiteral("T1")}}));
}

void tst_JsonRpcClient::answers_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<float>("balance");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorMessage");

    const auto balance = [](const QJsonValue &value) {
        return result(
            {{QStringLiteral("balance"), value}, {QStringLiteral("currency"), QStringLiteral("RUB")}});
    };
    // A body with both result and error: the result wins and the call succeeds.
    QJsonObject both = balance(QStringLiteral("5.5"));
    both.insert(QStringLiteral("error"), QJsonObject {{QStringLiteral("code"), -32000}});
    QTest::newRow("result wins over error") << both << true << 5.5f << 0 << QString();
    // Text with a group separator still parses: "1,234.50" reads as 1234.5.
    QTest::newRow("balance as text with group separator")
        << balance(QStringLiteral("1,234.50")) << true << 1234.5f << 0 << QString();
    QTest::newRow("balance as a JSON number") << balance(12.5) << true << 12.5f << 0 << QString();
    // A text that is not a number, or a missing balance, ends in ProtocolError "invalid balance".
    QTest::newRow("balance not a number")
        << balance(QStringLiteral("lots")) << false << 0.f << ::JsonRpcApi::ErrorCode::ProtocolError
        << QStringLiteral("invalid balance");
    QTest::newRow("balance missing") << result({{QStringLiteral("currency"), QStringLiteral("RUB")}}) << false
                                     << 0.f << ::JsonRpcApi::ErrorCode::ProtocolError
                                     << QStringLiteral("invalid balance");

    // The error data values become message lines after the header: the string first, then each
    // array item, in the object's key order.
    const QJsonObject fieldErrors {
        {QStringLiteral("email"), QStringLiteral("wrong")},
        {QStringLiteral("phone"), QJsonArray {QStringLiteral("is invalid"), QStringLiteral("too short")}}};
    QTest::newRow("JSON-RPC error with data")
        << rpcError(-32000, QStringLiteral("Bad"), fieldErrors) << false << 0.f << -32000
        << QStringLiteral("Error occured: Bad (-32000)\nwrong\nis invalid\ntoo short");
    // An empty error object gives code 0 and an empty message between the colon and "(0)".
    QTest::newRow("error without code or message")
        << QJsonObject {{QStringLiteral("error"), QJsonObject()}} << false << 0.f << 0
        << QStringLiteral("Error occured:  (0)\n");
    // HTTP 500 whose body is a JSON-RPC error: the JSON-RPC code, not the HTTP status, reaches the
    // caller.
    QJsonObject httpErrorWithRpcBody = rpcError(-32001, QStringLiteral("Down"));
    httpErrorWithRpcBody.insert(QStringLiteral("status"), 500);
    QTest::newRow("HTTP error carrying a JSON-RPC error")
        << httpErrorWithRpcBody << false << 0.f << -32001 << QStringLiteral("Error occured: Down (-32001)\n");
    // HTTP 500 with an HTML body yields the QNetworkReply error code; its message is not checked.
    QTest::newRow("HTTP error with an HTML body")
        << QJsonObject {{QStringLiteral("status"), 500},
                        {QStringLiteral("body"), QStringLiteral("<html>oops</html>")},
                        {QStringLiteral("contentType"), QStringLiteral("text/html")}}
        << false << 0.f << int(QNetworkReply::InternalServerError) << QString();
    // A success status with a body that is not JSON, or an empty body, yields InvalidJson.
    QTest::newRow("success status, body not JSON")
        << QJsonObject {{QStringLiteral("body"), QStringLiteral("not json")}} << false << 0.f
        << ::JsonRpcApi::ErrorCode::InvalidJson << QString();
    QTest::newRow("success status, empty body") << QJsonObject {{QStringLiteral("body"), QString()}} << false
                                                << 0.f << ::JsonRpcApi::ErrorCode::InvalidJson << QString();
    // A JSON object with neither result nor error is a protocol error.
    QTest::newRow("neither result nor error")
        << QJsonObject {{QStringLiteral("body"), QStringLiteral("{}")}} << false << 0.f
        << ::JsonRpcApi::ErrorCode::ProtocolError << QStringLiteral("jsonrpc proto error");
}

void tst_JsonRpcClient::answers()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, succeeds);
    QFETCH(float, balance);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                     {QStringLiteral("getAccountBalance"), answer}}}}));
    Outcome outcome;
    // -1 marks that finished never delivered a value; every balance in the rows is at least 0.
    float received = -1;
    QString currency;
    const QPointer<BalanceReply> reply = call<GetAccountBalance>(&outcome);
    QVERIFY(reply);
    // finished carries the balance and the currency; both are captured for the success rows.
    connect(reply, &BalanceReply::finished, this, [&](const float &value, const QString &cur) {
        received = value;
        currency = cur;
    });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);

    // Exactly one outcome: a result or an error, never both.
    QCOMPARE(outcome.finished + outcome.errors, 1);
    if (succeeds) {
        QCOMPARE(outcome.finished, 1);
        QCOMPARE(received, balance);
        QCOMPARE(currency, QStringLiteral("RUB"));
    } else {
        QCOMPARE(outcome.errors, 1);
        QCOMPARE(outcome.errorCode, errorCode);
        QVERIFY(received < 0);
        // Rows with an empty expected message skip the message check.
        if (!errorMessage.isEmpty())
            QCOMPARE(outcome.errorMessage, errorMessage);
    }
    // Not a call that may be sent again: one post.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(), 1);
}

void tst_JsonRpcClient::successReplies_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("succeeded");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errors");
    // A success of true or 1 gives succeeded plus finished; false gives failed plus finished.
    QTest::newRow("true") << result({{QStringLiteral("success"), true}}) << 1 << 0 << 1 << 0;
    QTest::newRow("1") << result({{QStringLiteral("success"), 1}}) << 1 << 0 << 1 << 0;
    QTest::newRow("false") << result({{QStringLiteral("success"), false}}) << 0 << 1 << 1 << 0;
    // No verdict is an error, and an error is never followed by finished().
    QTest::newRow("missing") << result({}) << 0 << 0 << 0 << 1;
}

void tst_JsonRpcClient::successReplies()
{
    QFETCH(QJsonObject, answer);
    QFETCH(int, succeeded);
    QFETCH(int, failed);
    QFETCH(int, finished);
    QFETCH(int, errors);
    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                     {QStringLiteral("probeSuccess"), answer}}}}));
    Outcome outcome;
    const QPointer<SecureSuccessReply> reply = call<ProbeSuccess>(&outcome);
    // The spies are attached after call() returns; the answer arrives later from the event loop.
    QSignalSpy succeededSpy(reply.data(), &SecureSuccessReply::succeeded);
    QSignalSpy failedSpy(reply.data(), &SecureSuccessReply::failed);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(succeededSpy.size(), succeeded);
    QCOMPARE(failedSpy.size(), failed);
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.errors, errors);
    // The error message of the row without a verdict.
    if (errors)
        QCOMPARE(outcome.errorMessage, QStringLiteral("json does not contain success field"));
}

void tst_JsonRpcClient::http401RenewsTokenAndResendsOnce()
{
    // getToken answers T1, then T2; the balance call answers 401 first, then a result.
    QVERIFY(authorize(
        {{QStringLiteral("methods"),
          QJsonObject {{QStringLiteral("getToken"),
                        QJsonArray {tokenAnswer(QStringLiteral("T1")), tokenAnswer(QStringLiteral("T2"))}},
                       {QStringLiteral("getAccountBalance"),
                        QJsonArray {QJsonObject {{QStringLiteral("status"), 401},
                                                 {QStringLiteral("body"), QStringLiteral("{}")}},
                                    result({{QStringLiteral("balance"), QStringLiteral("7")}})}}}}}));
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.errors, 0);

    const QList<QJsonObject> posts = m_standIn.bodiesOf(QStringLiteral("getAccountBalance"));
    // Two posts: the first carried T1, the resend carried the renewed T2.
    QCOMPARE(posts.size(), 2);
    const auto tokenOf = [](const QJsonObject &body) {
        return body.value(QStringLiteral("params")).toObject().value(QStringLiteral("token")).toString();
    };
    QCOMPARE(tokenOf(posts.at(0)), QStringLiteral("T1"));
    QCOMPARE(tokenOf(posts.at(1)), QStringLiteral("T2"));
    // Two getToken posts: the first authorization and the renewal.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 2);
}

void tst_JsonRpcClient::tokenInvalidRenewsToken()
{
    // A JSON-RPC error whose data code is TOKEN_INVALID is treated like a 401: the token is
    // renewed and the call is sent again.
    const QJsonObject tokenInvalid =
        rpcError(-32001, QStringLiteral("Token invalid"),
                 QJsonObject {{QStringLiteral("code"), QStringLiteral("TOKEN_INVALID")}});
    QVERIFY(authorize(
        {{QStringLiteral("methods"),
          QJsonObject {{QStringLiteral("getToken"),
                        QJsonArray {tokenAnswer(QStringLiteral("T1")), tokenAnswer(QStringLiteral("T2"))}},
                       {QStringLiteral("getAccountBalance"),
                        QJsonArray {tokenInvalid, result({{QStringLiteral("balance"), 3}})}}}}}));
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.errors, 0);
    const QList<QJsonObject> posts = m_standIn.bodiesOf(QStringLiteral("getAccountBalance"));
    QCOMPARE(posts.size(), 2);
    QCOMPARE(posts.at(1).value(QStringLiteral("params")).toObject().value(QStringLiteral("token")).toString(),
             QStringLiteral("T2"));
}

void tst_JsonRpcClient::refusedTokenIsCapped()
{
    // Every balance post is answered 401, so renewals run out.
    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T"))},
                                     {QStringLiteral("getAccountBalance"),
                                      QJsonObject {{QStringLiteral("status"), 401},
                                                   {QStringLiteral("body"), QString()}}}}}}));
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 0);
    QCOMPARE(outcome.errors, 1);
    // After the cap, the caller gets AuthenticationRequired, which checkUnAuthorizedError
    // recognises.
    QCOMPARE(outcome.errorCode, ::JsonRpcApi::ErrorCode::AuthenticationRequired);
    QVERIFY(::JsonRpcApi::checkUnAuthorizedError(outcome.errorCode));
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(),
             1 + m_api->resendPolicy().maxTokenRenewals);
}

void tst_JsonRpcClient::getTokenFailingForGoodFailsWaitingCalls_data()
{
    QTest::addColumn<QJsonObject>("getTokenAnswer");
    QTest::addColumn<int>("getTokenCode");
    QTest::addColumn<int>("callerCode");
    // Refused credentials: getTokenError carries -32000, and waiting calls get
    // AuthenticationRequired.
    QTest::newRow("credentials refused") << rpcError(-32000, QStringLiteral("Wrong user name or password"))
                                         << -32000 << ::JsonRpcApi::ErrorCode::AuthenticationRequired;
    // Sent again up to the cap, then the network failure reaches the waiting calls as it is.
    QTest::newRow("server unreachable")
        << QJsonObject {{QStringLiteral("drop"), true}} << int(QNetworkReply::RemoteHostClosedError)
        << int(QNetworkReply::RemoteHostClosedError);
    // An outage of the token service is no refused login: the calls keep its
    // code, so that they ask again once a token comes.
    QTest::newRow("service unavailable")
        << QJsonObject {{QStringLiteral("status"), 503}, {QStringLiteral("body"), QString()}}
        << int(QNetworkReply::ServiceUnavailableError) << int(QNetworkReply::ServiceUnavailableError);
}

void tst_JsonRpcClient::getTokenFailingForGoodFailsWaitingCalls()
{
    QFETCH(QJsonObject, getTokenAnswer);
    QFETCH(int, getTokenCode);
    QFETCH(int, callerCode);
    QVERIFY(m_standIn.setScenario(
        {{QStringLiteral("methods"), QJsonObject {{QStringLiteral("getToken"), getTokenAnswer}}}}));
    // authorize is called directly rather than through the helper, because no tokenActive comes.
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(m_api, credentials(), false);
    QSignalSpy tokenErrors(keeper.data(), &Token::Keeper::getTokenError);
    QSignalSpy failures(keeper.data(), &Token::Keeper::authorizationFailed);
    Outcome waiting;
    // The call is made while the token is still being asked for, so it waits on it.
    call<GetAccountBalance>(&waiting);
    QTRY_VERIFY_WITH_TIMEOUT(waiting.ended, kCallTimeoutMs);
    QCOMPARE(waiting.errors, 1);
    QCOMPARE(waiting.errorCode, callerCode);
    // One token error, one authorizationFailed, and the keeper left Expired.
    QCOMPARE(tokenErrors.size(), 1);
    QCOMPARE(tokenErrors.at(0).at(0).toInt(), getTokenCode);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(keeper->state(), Token::Keeper::Expired);

    // A call made after the failure ends at once as well, without a post.
    const int getTokenPosts = m_standIn.bodiesOf(QStringLiteral("getToken")).size();
    Outcome later;
    // With the keeper Expired, this call ends at once with the same code.
    call<GetAccountBalance>(&later);
    QTRY_VERIFY_WITH_TIMEOUT(later.ended, kCallTimeoutMs);
    QCOMPARE(later.errors, 1);
    QCOMPARE(later.errorCode, callerCode);
    // No balance post was ever made, and no new getToken post either.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(), 0);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), getTokenPosts);
}

void tst_JsonRpcClient::droppedConnectionIsResent()
{
    // The first four posts of getSipPassword are dropped; the fifth gets a result.
    QVERIFY(authorize(
        {{QStringLiteral("methods"),
          QJsonObject {
              {QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
              {QStringLiteral("getSipPassword"),
               QJsonArray {QJsonObject {{QStringLiteral("drop"), true}, {QStringLiteral("repeat"), 4}},
                           result({{QStringLiteral("sip_id"), QStringLiteral("100@pbx.example.test")},
                                   {QStringLiteral("password"), QStringLiteral("pw")}})}}}}}));
    // Enough posts for the network layer's own retries of a dropped connection.
    auto policy = m_api->resendPolicy();
    // Five posts cover the four drops plus the one answered.
    policy.maxPosts = 5;
    m_api->setResendPolicy(policy);

    Outcome outcome;
    QStringList credentialsSeen;
    const QPointer<GetSipPasswordReply> reply =
        call<GetSipPassword>(&outcome, TransferTimeout {GetSipPassword::kTransferTimeoutMs});
    connect(reply, &GetSipPasswordReply::finished, this,
            [&](const QString &account, const QString &domain, const QString &password) {
                credentialsSeen = {account, domain, password};
            });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(outcome.finished, 1);
    // sip_id is split into account and domain; the password passes through.
    QCOMPARE(credentialsSeen,
             (QStringList {QStringLiteral("100"), QStringLiteral("pbx.example.test"), QStringLiteral("pw")}));
    QVERIFY(m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size() >= 5);
}

void tst_JsonRpcClient::resendIsCapped()
{
    QVERIFY(authorize(
        {{QStringLiteral("methods"),
          QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                       {QStringLiteral("getSipPassword"), QJsonObject {{QStringLiteral("drop"), true}}}}}}));
    Outcome outcome;
    call<GetSipPassword>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 0);
    QCOMPARE(outcome.errors, 1);
    // The final error falls in the no-network class; the code is printed on failure.
    QVERIFY2(::JsonRpcApi::checkNoNetworkError(outcome.errorCode),
             qPrintable(QString::number(outcome.errorCode)));
    // Each post may carry the network layer's own retries; the posts themselves are capped.
    const int posts = m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size();
    // Posts are at least maxPosts and at most three times that, allowing for the network layer's
    // own retries.
    QVERIFY2(posts >= m_api->resendPolicy().maxPosts && posts <= 3 * m_api->resendPolicy().maxPosts,
             qPrintable(QString::number(posts)));
}

void tst_JsonRpcClient::networkWaitPostsWhenReachable()
{
    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                     {QStringLiteral("getSipPassword"),
                                      result({{QStringLiteral("sip_id"), QStringLiteral("1@h")},
                                              {QStringLiteral("password"), QStringLiteral("p")}})}}}}));
    // Network off; the test waits until the api has seen the change.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    QTRY_VERIFY(!m_api->isNetworkReachable());

    Outcome outcome;
    call<GetSipPassword>(&outcome);
    // The call is held: networkNotAccessible is reported once, nothing is posted, and the call has
    // not ended.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.networkNotAccessible, 1, kCallTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size(), 0);
    QVERIFY(!outcome.ended);

    // Network back on Wifi: the held call is posted once and finishes.
    m_path.setState(Platform::NetworkAccessibilityBits::Wifi);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size(), 1);
}

void tst_JsonRpcClient::unreachableCallThatMayNotResend()
{
    QVERIFY(authorize({{QStringLiteral("methods"),
                        QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}}}}));
    // Network off before a balance call, which, as answers notes, is not one that may be sent
    // again.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    // Told only once the send function has returned.
    QCOMPARE(outcome.networkNotAccessible, 0);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    // The call ends with the network report alone: neither finished nor error, and no post.
    QCOMPARE(outcome.networkNotAccessible, 1);
    QCOMPARE(outcome.finished + outcome.errors, 0);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(), 0);
}

void tst_JsonRpcClient::backendSwitchRefusesMethod()
{
    // The spy is set before authorize, since the token answer itself carries the backend switch.
    QSignalSpy backendChanges(m_api, &::JsonRpcApi::v2::JsonRpcApi::backendApiChanged);
    QVERIFY(authorize(
        {{QStringLiteral("methods"),
          QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"), QStringLiteral("itl"))},
                       {QStringLiteral("getAccountBalance"), result({{QStringLiteral("balance"), 1}})},
                       {QStringLiteral("getIMAuth"), result({})}}}}));
    // Exactly one switch, to the backend named in the token answer.
    QCOMPARE(backendChanges.size(), 1);
    QCOMPARE(backendChanges.at(0).at(0).toString(), QStringLiteral("itl"));
    QCOMPARE(m_api->backendApi(), QStringLiteral("itl"));

    Outcome refused;
    // getIMAuth is refused by the client without a post: error 402, "Request not implemented", and
    // one requestNotAvailable.
    call<GetIMAuth>(&refused, QStringLiteral("g"), QStringLiteral("n"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(refused.ended, kCallTimeoutMs);
    QCOMPARE(refused.errors, 1);
    QCOMPARE(refused.errorCode, 402);
    QCOMPARE(refused.errorMessage, QStringLiteral("Request not implemented"));
    QCOMPARE(refused.requestNotAvailable, 1);
    QCOMPARE(refused.finished, 0);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getIMAuth")).size(), 0);

    Outcome allowed;
    // A method the backend allows still goes out and finishes.
    call<GetAccountBalance>(&allowed);
    QTRY_VERIFY_WITH_TIMEOUT(allowed.ended, kCallTimeoutMs);
    QCOMPARE(allowed.finished, 1);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(), 1);
}

void tst_JsonRpcClient::sipCredentials_data()
{
    QTest::addColumn<QString>("sipId");
    QTest::addColumn<QStringList>("expected");
    // The operator's host name comes from the reply class, so the rows follow it.
    const QString host = GetSipPasswordReply::operatorSipLoginHost();
    QTest::newRow("other host") << QStringLiteral("7001@pbx.example.test")
                                << QStringList {QStringLiteral("7001"), QStringLiteral("pbx.example.test")};
    // Only the operator host gets :5075 appended to the domain.
    QTest::newRow("operator host gets the port") << QStringLiteral("7001@")
            + host << QStringList {QStringLiteral("7001"), host + QStringLiteral(":5075")};
    // An upper-cased operator host does not get the port.
    QTest::newRow("operator host in other case")
        << QStringLiteral("7001@") + host.toUpper() << QStringList {QStringLiteral("7001"), host.toUpper()};
    // The split happens at the last @, so the account may contain @.
    QTest::newRow("last @ splits") << QStringLiteral("a@b@pbx.example.test")
                                   << QStringList {QStringLiteral("a@b"), QStringLiteral("pbx.example.test")};
    // Without @, the whole id is the account, and the domain is the sipDomain from the debug
    // settings.
    QTest::newRow("no @") << QStringLiteral("7001")
                          << QStringList {QStringLiteral("7001"), QStringLiteral("sip.example.test")};
    // An @ with nothing after it is treated like no @, and the @ stays in the account.
    QTest::newRow("nothing after @") << QStringLiteral(
        "7001@") << QStringList {QStringLiteral("7001@"), QStringLiteral("sip.example.test")};
}

void tst_JsonRpcClient::sipCredentials()
{
    QFETCH(QString, sipId);
    QFETCH(QStringList, expected);
    QVERIFY(
        authorize({{QStringLiteral("methods"),
                    QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                 {QStringLiteral("getSipPassword"),
                                  result({{QStringLiteral("sip_id"), sipId},
                                          {QStringLiteral("password"), QStringLiteral("pa:ss@word")}})}}}}));
    Outcome outcome;
    QStringList seen;
    const QPointer<GetSipPasswordReply> reply = call<GetSipPassword>(&outcome);
    connect(reply, &GetSipPasswordReply::finished, this,
            [&](const QString &account, const QString &domain, const QString &password) {
                seen = {account, domain, password};
            });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    // The password, with ":" and "@" in it, passes through unchanged.
    QCOMPARE(seen, expected + QStringList {QStringLiteral("pa:ss@word")});
}

void tst_JsonRpcClient::accountInfo_data()
{
    QTest::addColumn<QByteArray>("accountInfoJson");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("workplaceId");

    // Written as JSON text so that the id reaches the client as the server writes it.
    QTest::newRow("id beyond double precision")
        << QByteArray(R"({"workplace_id": 9007199254740993})") << true << QStringLiteral("9007199254740993");
    // The largest qint64 must also arrive unchanged.
    QTest::newRow("largest 64-bit id") << QByteArray(R"({"workplace_id": 9223372036854775807})") << true
                                       << QStringLiteral("9223372036854775807");
    QTest::newRow("id as numeric text")
        << QByteArray(R"({"workplace_id": "123456789012"})") << true << QStringLiteral("123456789012");
    QTest::newRow("id zero") << QByteArray(R"({"workplace_id": 0})") << true << QStringLiteral("0");
    // A missing id reads as "0" and is still accepted.
    QTest::newRow("id missing") << QByteArray("{}") << true << QStringLiteral("0");
    // Non-numeric text, a negative number or a fraction rejects the whole record.
    QTest::newRow("id not numeric") << QByteArray(R"({"workplace_id": "12a"})") << false << QString();
    QTest::newRow("id negative") << QByteArray(R"({"workplace_id": -5})") << false << QString();
    QTest::newRow("id fractional") << QByteArray(R"({"workplace_id": 1.5})") << false << QString();
}

void tst_JsonRpcClient::accountInfo()
{
    QFETCH(QByteArray, accountInfoJson);
    QFETCH(bool, accepted);
    QFETCH(QString, workplaceId);

    // Parsed from text so that large integers keep every digit; then the fixed members are added.
    QJsonObject info = QJsonDocument::fromJson(accountInfoJson).object();
    info.insert(QStringLiteral("user_type"), QStringLiteral("ADMIN"));
    info.insert(QStringLiteral("customer_type"), QStringLiteral("Juridical"));
    info.insert(QStringLiteral("name"), QStringLiteral("Acme"));
    info.insert(QStringLiteral("dial_id"), 42); // a number where a text belongs reads as empty
    // The date text must be read into exactly these date and time fields.
    info.insert(QStringLiteral("creation_date"), QStringLiteral("2021-03-04 05:06:07"));
    // The scenario travels as JSON text; 64-bit integers survive it.
    const QJsonObject scenario {
        {QStringLiteral("methods"),
         QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                      {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})}}}};
    QVERIFY(authorize(scenario));

    Outcome outcome;
    ::JsonRpcApi::KovAccountInfoPtr_t record;
    const QPointer<GetAccountInfoReply> reply = call<GetAccountInfo>(&outcome);
    connect(reply, &GetAccountInfoReply::finished, this,
            [&](::JsonRpcApi::KovAccountInfoPtr_t r) { record = r; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    // Exactly one outcome: a record or an error.
    QCOMPARE(outcome.finished + outcome.errors, 1);
    if (!accepted) {
        QCOMPARE(outcome.errors, 1);
        // A rejected id gives this message and no record.
        QCOMPARE(outcome.errorMessage, QStringLiteral("invalid workplace_id"));
        QVERIFY(!record);
        return;
    }
    QVERIFY(record);
    QCOMPARE(record->workplaceId, workplaceId);
    QCOMPARE(record->accountType, ::JsonRpcApi::KovAccountType::Admin);
    QCOMPARE(record->customerType, ::JsonRpcApi::KovCustomerType::Juridical);
    QCOMPARE(record->name, QStringLiteral("Acme"));
    // The number given as dial_id reads as an empty dial id.
    QCOMPARE(record->dialId, QString());
    QCOMPARE(record->creationDate, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    // The raw accountInfo map is kept alongside the parsed fields.
    QCOMPARE(record->accountInfo.value(QStringLiteral("name")).toString(), QStringLiteral("Acme"));
}

void tst_JsonRpcClient::debugDumpHidesSecrets()
{
    // A static list, because the handler is a captureless lambda that converts to a plain function
    // pointer.
    static QStringList captured;
    captured.clear();
    // The previous handler is restored before any QVERIFY below, so a failing check cannot leave
    // this handler installed.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { captured.append(message); });
    // The authorize result is kept and checked only after the handler is restored.
    const bool authorized = authorize(
        {{QStringLiteral("methods"),
          QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("TOKEN-VALUE-1"))},
                       {QStringLiteral("getSipPassword"),
                        result({{QStringLiteral("sip_id"), QStringLiteral("1@h")},
                                {QStringLiteral("password"), QStringLiteral("SIP-PASSWORD-VALUE")}})}}}});
    Outcome outcome;
    call<GetSipPassword>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    qInstallMessageHandler(previous);
    QVERIFY(authorized);
    QCOMPARE(outcome.finished, 1);

    const QString log = captured.join(QLatin1Char('\n'));
    // The dumps are there, with the names of the secret members ...
    QVERIFY(log.contains(QStringLiteral("Request data:")));
    QVERIFY(log.contains(QStringLiteral("\"password\"")));
    QVERIFY(log.contains(QStringLiteral("\"token\"")));
    // ... and none of their values.
    for (const QString &secret : {QStringLiteral("s3cret-pass"), QStringLiteral("TOKEN-VALUE-1"),
                                  QStringLiteral("SIP-PASSWORD-VALUE"), QStringLiteral("OwnerKeyOfTheTests")})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
}

void tst_JsonRpcClient::errorDataLoggedWithoutSecrets()
{
    // Secrets at the top level, inside a nested object and inside an array element.
    const QJsonObject data {
        {QStringLiteral("reason"), QStringLiteral("VISIBLE-REASON")},
        {QStringLiteral("token"), QStringLiteral("ERROR-TOKEN-VALUE")},
        {QStringLiteral("password"), QStringLiteral("ERROR-PASSWORD-VALUE")},
        {QStringLiteral("details"),
         QJsonObject {
             {QStringLiteral("sms_code"), QStringLiteral("ERROR-SMS-CODE")},
             {QStringLiteral("authed_link"), QStringLiteral("https://portal.invalid/?sig=ERROR-SIGNED")}}},
        {QStringLiteral("attempts"),
         QJsonArray {QJsonObject {{QStringLiteral("push_token"), QStringLiteral("ERROR-PUSH-TOKEN")}}}}};
    // Log lines are read back below through MessageCapture::lines().
    const MessageCapture capture;
    const bool authorized =
        authorize({{QStringLiteral("methods"),
                    QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))},
                                 {QStringLiteral("getAccountBalance"),
                                  rpcError(-32000, QStringLiteral("Refused"), data)}}}});
    QVERIFY(authorized);
    Outcome outcome;
    call<GetAccountBalance>(&outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.errors, 1);
    // The scripted error reaches the call with its code.
    QCOMPARE(outcome.errorCode, -32000);

    // The logged error and its visible data are there, and so is the name sms_code; none of the
    // secret values may appear, however deep they sit.
    const QString log = MessageCapture::lines().join(QLatin1Char('\n'));
    // The error and its harmless data are logged, the names of secret members too ...
    QVERIFY(log.contains(QStringLiteral("Refused")));
    QVERIFY(log.contains(QStringLiteral("VISIBLE-REASON")));
    QVERIFY(log.contains(QStringLiteral("sms_code")));
    // ... but none of their values, however deep.
    for (const QString &secret : {QStringLiteral("ERROR-TOKEN-VALUE"), QStringLiteral("ERROR-PASSWORD-VALUE"),
                                  QStringLiteral("ERROR-SMS-CODE"), QStringLiteral("ERROR-SIGNED"),
                                  QStringLiteral("ERROR-PUSH-TOKEN")})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
}

QTEST_GUILESS_MAIN(tst_JsonRpcClient)
#include "tst_jsonrpcclient.moc"
