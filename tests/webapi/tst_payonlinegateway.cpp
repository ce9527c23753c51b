// The card-payment gateway's form client against the stand-in playing the
// gateway: the form as posted (every value kept whole), the answers of the
// gateway and the one report each call makes; a wallet's signed query as the
// gateway receives it and the payment page's signed address, both checked
// against signatures worked out here by hand; and no merchant key,
// signature, card token or signed address in any log line.
#include "errorcodes.h"
#include "payonlinenetworkmanager.h"
#include "payonlineplatformpay.h"
#include "payonlinesignedquery.h"
#include "walletpayment.h"
#include "webapitestsupport.h"
#include "webexchanges.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>

#include <optional>

using namespace WebApiTest;
using XmlRpcApi::PayOnlinePlatformPay;
namespace Signed = XmlRpcApi::PayOnlineSignedQuery;

namespace {

constexpr int kTimeoutMs = 10000;
// The path that the scenarios in most tests answer on. The demo tests use kDemoPath instead.
const QString kGatewayPath = u"/gateway/transaction"_qs;
// The demo company's merchant (tests/standin/demo/company.json).
const QString kDemoPath = u"/payonline/transaction"_qs;
const QString kDemoMerchant = u"70011"_qs;
// The key the demo gateway checks signatures against. A query signed with any other key is refused
// with "Invalid SecurityKey".
const QString kDemoKey = u"7c2b7d30-5c1f-4d0e-9a55-demo00000001"_qs;

// Hashes the UTF-8 bytes of the text and writes the digest in lowercase hex. The expected
// SecurityKey values are built this way, apart from the signing code under test.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// A scenario answer for one path: an HTTP status (200 by default), an XML content type and the
// given body.
QJsonObject xmlAnswer(const QString &body, int status = 200)
{
    return {{u"status"_qs, status}, {u"contentType"_qs, u"text/xml"_qs}, {u"body"_qs, body}};
}

// What one call reported.
struct Report
{
    // Each signal adds one line, in the order heard, so more than one line means the call reported
    // more than once.
    QStringList lines;
    // Set by either signal, so a wait can stop at the first report.
    bool ended = false;
};

// Both connections use the call as their context object, so they are cut when the call is
// destroyed. The report therefore has to outlive only the call, not the gateway.
void watch(PayOnlinePlatformPay *call, Report *report)
{
    QObject::connect(call, &PayOnlinePlatformPay::error, call, [report](int code, const QString &message) {
        report->lines << u"error(%1,%2)"_qs.arg(code).arg(message);
        report->ended = true;
    });
    QObject::connect(call, &PayOnlinePlatformPay::finished, call,
                     [report](int id, const QString &operation, PayOnlinePlatformPay::Result result, int code,
                              PayOnlinePlatformPay::Status status) {
                         // The result and status enums are written as ints. For example, "Ok" with
                         // "Pending" gives 1 and 1.
                         report->lines << u"finished(%1,%2,%3,%4,%5)"_qs.arg(id)
                                              .arg(operation)
                                              .arg(int(result))
                                              .arg(code)
                                              .arg(int(status));
                         report->ended = true;
                     });
}

// The fields are taken to be the merchant id, the private key, the service type and the payment
// page's base address, going by the address test. The base ends in "?", so the fields follow it
// directly.
XmlRpcApi::PayOnlineMerchant merchant(const QString &key = u"PRIVATE-KEY-0001"_qs)
{
    return {u"7001"_qs, key, u"15"_qs, u"https://pay.gateway.test/pay/?"_qs};
}

// A wallet payment of the demo company's merchant, signed with key.
QUrlQuery demoWalletQuery(const QString &key, const QString &token)
{
    // The arguments go, in order, to Amount, Currency, MerchantId, OrderId, PosTransactionId,
    // AccountId, Email, ServiceType, PaymentToken, the signing key and ReturnUrl, as the form
    // checked in walletQueryReachesTheGatewayWhole shows.
    return Platform::Payment::payonlineQuery(
        u"500.00"_qs, u"RUB"_qs, kDemoMerchant, u"000451_0503140709"_qs, u"20240305140709"_qs,
        u"DEMO-000451"_qs, u"admin@demo.zel.test"_qs, 15, token, key, u"https://zel.test/done"_qs);
}

} // namespace

class tst_PayOnlineGateway : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formKeepsEveryValueWhole();
    void answers_data();
    void answers();
    void reportsOnceWhateverHappens_data();
    void reportsOnceWhateverHappens();
    void callDroppedByItsOwnerEndsItsExchange();
    void walletQueryReachesTheGatewayWhole();
    void paymentPageIsSignedAndEncoded();
    void paymentPageNeedsAnAmount_data();
    void paymentPageNeedsAnAmount();
    void demoGatewayChecksTheSignature_data();
    void demoGatewayChecksTheSignature();
    void noSecretReachesTheLog();

private:
    // Posts a payment with these fields to the stand-in's path and waits for its report.
    Report pay(const QUrlQuery &fields, const QString &path = kGatewayPath);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    std::unique_ptr<XmlRpcApi::PayOnlineNetworkManager> m_gateway;
};

void tst_PayOnlineGateway::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    m_gateway = std::make_unique<XmlRpcApi::PayOnlineNetworkManager>();
}

Report tst_PayOnlineGateway::pay(const QUrlQuery &fields, const QString &path)
{
    Report report;
    // owner is declared after report, so it is destroyed first when pay returns. It takes the
    // call, and the call's connections to report, with it.
    QObject owner;
    auto *call = new PayOnlinePlatformPay(m_standIn.baseUrl().resolved(QUrl(path)), fields, &owner);
    watch(call, &report);
    m_gateway->sendRequest(call);
    // A missing report becomes a line of its own, so the comparison that follows fails with a
    // readable reason instead of an empty list.
    if (!QTest::qWaitFor([&report] { return report.ended; }, kTimeoutMs))
        report.lines << u"no report"_qs;
    // A second report could only come from the exchange or from the queue:
    // once both are empty, none follows.
    if (!QTest::qWaitFor([] { return webExchangesRunning() == 0; }, kTimeoutMs))
        report.lines << u"exchange left running"_qs;
    // Queued signals are delivered before returning, so a late second report would land in the
    // lines and fail the test.
    QCoreApplication::sendPostedEvents();
    return report;
}

void tst_PayOnlineGateway::formKeepsEveryValueWhole()
{
    QVERIFY(m_standIn.setScenario(
        {{u"paths"_qs, QJsonObject {{kGatewayPath, xmlAnswer(u"<transaction/>"_qs)}}}}));
    QUrlQuery fields;
    const QList<std::pair<QString, QString>> sent = {{u"MerchantId"_qs, u"7001"_qs},
                                                     {u"Email"_qs, u"a+b@example.test"_qs},
                                                     {u"ReturnUrl"_qs, u"https://shop.test/back?x=1&y=2"_qs},
                                                     {u"Comment"_qs, u"50% off, в рублях"_qs},
                                                     {u"Empty"_qs, QString()}};
    for (const auto &[name, value] : sent)
        fields.addQueryItem(name, value);
    const Report report = pay(fields);
    // "<transaction/>" holds no elements, so every field keeps its default: id -1, empty
    // operation, result 0, code -1 and status 0.
    QCOMPARE(report.lines, QStringList {u"finished(-1,,0,-1,0)"_qs});

    const QJsonObject request = m_standIn.requests().last().toObject();
    QCOMPARE(request.value(u"httpMethod"_qs).toString(), u"POST"_qs);
    QCOMPARE(request.value(u"path"_qs).toString(), kGatewayPath);
    const QJsonObject headers = request.value(u"headers"_qs).toObject();
    // Header names are looked up in lower case.
    QCOMPARE(headers.value(u"user-agent"_qs).toString(), u"ZEL-XML-REQUESTER"_qs);
    QCOMPARE(headers.value(u"content-type"_qs).toString(), u"application/x-www-form-urlencoded"_qs);
    QJsonArray expected;
    for (const auto &[name, value] : sent)
        expected.append(QJsonArray {name, value});
    // The client appends ContentType=xml after the caller's fields, so it is expected last.
    expected.append(QJsonArray {u"ContentType"_qs, u"xml"_qs});
    QCOMPARE(request.value(u"form"_qs).toArray(), expected);
}

// As the rows show, a nonzero errorCode decides first, and codes 1 to 3 carry fixed texts while 7
// carries none. Next, a result of "Error" gives 101 and a status of "Voided" gives 102. Otherwise
// the call finishes, with -1 for a missing id or code and 0 for a missing result or status.
void tst_PayOnlineGateway::answers_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("report");

    const auto transaction = [](const QString &inner) {
        return u"<?xml version=\"1.0\"?><transaction>%1</transaction>"_qs.arg(inner);
    };
    QTest::newRow("pending") << transaction(
        u"<id>42</id><operation>Auth</operation><result>Ok</result>"
        "<code>200</code><status>Pending</status><errorCode>0</errorCode>"_qs)
                             << u"finished(42,Auth,1,200,1)"_qs;
    // "Ok" reads as result 1 and "PreAuthorized" as status 2. The code element is absent, so it
    // stays -1.
    QTest::newRow("pre-authorised") << transaction(
        u"<id>7</id><result>Ok</result><status>PreAuthorized</status>"_qs)
                                    << u"finished(7,,1,-1,2)"_qs;
    QTest::newRow("an empty transaction") << transaction(QString()) << u"finished(-1,,0,-1,0)"_qs;
    // The id "abc" reads as 0, not -1, and the unknown status "Refunded" reads as 5.
    QTest::newRow("an id that is no number, a status unknown")
        << transaction(u"<id>abc</id><status>Refunded</status>"_qs) << u"finished(0,,0,-1,5)"_qs;
    QTest::newRow("the later of two ids")
        << transaction(u"<id>1</id><id>2</id>"_qs) << u"finished(2,,0,-1,0)"_qs;
    // Only "Ok" counts as success. "OK" leaves the result at 0.
    QTest::newRow("a result spelt otherwise")
        << transaction(u"<result>OK</result>"_qs) << u"finished(-1,,0,-1,0)"_qs;
    // The id outside the transaction element is ignored, so 3 is reported and 9 is not.
    QTest::newRow("elements before the transaction are passed over")
        << u"<response><id>9</id><transaction><id>3</id></transaction></response>"_qs
        << u"finished(3,,0,-1,0)"_qs;
    QTest::newRow("error code 1") << transaction(u"<errorCode>1</errorCode>"_qs)
                                  << u"error(1,Technical problem)"_qs;
    QTest::newRow("error code 2 wins over an error result")
        << transaction(u"<result>Error</result><errorCode>2</errorCode>"_qs)
        << u"error(2,Payment by card is not possible)"_qs;
    QTest::newRow("error code 3") << transaction(u"<errorCode>3</errorCode>"_qs)
                                  << u"error(3,Payment declined by the card issuing bank)"_qs;
    QTest::newRow("error code 7") << transaction(u"<errorCode>7</errorCode>"_qs) << u"error(7,)"_qs;
    QTest::newRow("an error result") << transaction(u"<result>Error</result><errorCode>0</errorCode>"_qs)
                                     << u"error(101,Some error happened)"_qs;
    QTest::newRow("voided") << transaction(u"<result>Ok</result><status>Voided</status>"_qs)
                            << u"error(102,Payment declined by service)"_qs;
    // A top-level error element gives its own code and message. Without a code (742), the code is
    // -1.
    QTest::newRow("the gateway's error")
        << u"<error><code>3</code><message>Invalid SecurityKey</message></error>"_qs
        << u"error(3,Invalid SecurityKey)"_qs;
    QTest::newRow("the gateway's error without a code")
        << u"<error><message>Busy</message></error>"_qs << u"error(-1,Busy)"_qs;
    // An answer that decides nothing is an error too, not silence.
    QTest::newRow("neither error nor transaction")
        << u"<response><id>9</id></response>"_qs << u"error(-1,Unreadable gateway answer)"_qs;
    QTest::newRow("no XML") << u"Service temporarily unavailable"_qs
                            << u"error(-1,Unreadable gateway answer)"_qs;
    QTest::newRow("empty") << QString() << u"error(-1,Unreadable gateway answer)"_qs;
}

// Only MerchantId is posted. The answer alone decides the report.
void tst_PayOnlineGateway::answers()
{
    QFETCH(QString, xml);
    QFETCH(QString, report);
    QVERIFY(m_standIn.setScenario({{u"paths"_qs, QJsonObject {{kGatewayPath, xmlAnswer(xml)}}}}));
    QUrlQuery fields;
    fields.addQueryItem(u"MerchantId"_qs, u"7001"_qs);
    QCOMPARE(pay(fields).lines, QStringList {report});
}

void tst_PayOnlineGateway::reportsOnceWhateverHappens_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("report"); // its start
    // This is an upper bound, except that 0 demands that nothing at all was posted.
    QTest::addColumn<int>("posts"); // at most

    // The gateway's XML error in the body wins over the HTTP status 500.
    QTest::newRow("HTTP failure with the gateway's error")
        << xmlAnswer(u"<error><code>5</code><message>Down</message></error>"_qs, 500) << kGatewayPath
        << u"error(5,Down)"_qs << 1;
    // Without XML, the error carries the network reply's code for 503. Only the start of the line
    // is checked, so the message is free.
    QTest::newRow("HTTP failure without XML")
        << QJsonObject {{u"status"_qs, 503}, {u"body"_qs, u"busy"_qs}} << kGatewayPath
        << u"error(%1,"_qs.arg(QNetworkReply::ServiceUnavailableError) << 1;
    // The network layer itself may post once more on a connection closed
    // before any answer; the client adds nothing.
    QTest::newRow("connection dropped") << QJsonObject {{u"drop"_qs, true}} << kGatewayPath
                                        << u"error(%1,"_qs.arg(QNetworkReply::RemoteHostClosedError) << 2;
    // An empty path gives an empty QUrl, which fails before any post with InvalidArgument.
    QTest::newRow("no address") << QJsonObject() << QString()
                                << u"error(%1,No gateway address)"_qs.arg(
                                       JsonRpcApi::ErrorCode::InvalidArgument)
                                << 0;
}

void tst_PayOnlineGateway::reportsOnceWhateverHappens()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, path);
    QFETCH(QString, report);
    QFETCH(int, posts);
    QVERIFY(m_standIn.setScenario({{u"paths"_qs, QJsonObject {{kGatewayPath, answer}}}}));
    const int before = int(m_standIn.requests().size());

    Report heard;
    QObject owner;
    const QUrl endpoint = path.isEmpty() ? QUrl() : m_standIn.baseUrl().resolved(QUrl(path));
    auto *call = new PayOnlinePlatformPay(endpoint, QUrlQuery(u"MerchantId=7001"_qs), &owner);
    watch(call, &heard);
    m_gateway->sendRequest(call);
    QVERIFY(QTest::qWaitFor([&heard] { return heard.ended; }, kTimeoutMs));
    // A second report could only come from the exchange or from the queue.
    QTRY_COMPARE_WITH_TIMEOUT(webExchangesRunning(), 0, kTimeoutMs);
    QCoreApplication::sendPostedEvents();
    // After the exchanges and the event queue are both empty, exactly one report must have been
    // heard.
    QCOMPARE(heard.lines.size(), 1);
    QVERIFY2(heard.lines.constFirst().startsWith(report), qPrintable(heard.lines.constFirst()));
    const int posted = int(m_standIn.requests().size()) - before;
    // For example, the dropped connection allows 2: one or two posts pass and three fail. With no
    // address, any post at all fails.
    QVERIFY2(posted <= posts && (posts == 0) == (posted == 0), qPrintable(QString::number(posted)));
}

// The answer is delayed by 300 ms, so the exchange is still open when its owner goes away.
void tst_PayOnlineGateway::callDroppedByItsOwnerEndsItsExchange()
{
    QVERIFY(m_standIn.setScenario(
        {{u"paths"_qs,
          QJsonObject {
              {kGatewayPath, QJsonObject {{u"delayMs"_qs, 300}, {u"body"_qs, u"<transaction/>"_qs}}}}}}));
    Report heard;
    auto owner = std::make_unique<QObject>();
    auto *call =
        new PayOnlinePlatformPay(m_standIn.baseUrl().resolved(QUrl(kGatewayPath)), QUrlQuery(), owner.get());
    watch(call, &heard);
    m_gateway->sendRequest(call);
    // The exchange is found as a child of the shared network manager, and exactly one is expected.
    const QList<QNetworkReply *> exchanges = NetApiBase::netManager()->findChildren<QNetworkReply *>();
    QCOMPARE(webExchangesRunning(), 1);
    QCOMPARE(exchanges.size(), 1);
    const QPointer<QNetworkReply> exchange = exchanges.constFirst();
    std::optional<QNetworkReply::NetworkError> endedWith;
    connect(exchange, &QNetworkReply::finished, this,
            [&endedWith, reply = exchange.data()] { endedWith = reply->error(); });
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.requests().size(), 1, kTimeoutMs);
    owner.reset();
    // The exchange is cut off, not left to finish, and goes without a word to anyone.
    QCOMPARE(endedWith, std::optional(QNetworkReply::OperationCanceledError));
    // The reply object itself is then deleted, which clears the QPointer.
    QTRY_VERIFY_WITH_TIMEOUT(exchange.isNull(), kTimeoutMs);
    // Neither signal reaches the report, because the call and its connections went with the owner.
    QCOMPARE(heard.lines, QStringList());
}

void tst_PayOnlineGateway::walletQueryReachesTheGatewayWhole()
{
    // The token "tok=en&1+2" holds "=", "&" and "+", and the return URL has its own query. Both
    // must reach the gateway unchanged.
    const QUrlQuery query = Platform::Payment::payonlineQuery(
        u"1500.00"_qs, u"RUB"_qs, u"7001"_qs, u"000451_0503140709"_qs, u"20240305140709"_qs, u"LS-000451"_qs,
        u"payer+1@example.test"_qs, 15, u"tok=en&1+2"_qs, u"PRIVATE-KEY-0001"_qs,
        u"https://zel.test/done?ok=1"_qs);
    QVERIFY(m_standIn.setScenario(
        {{u"paths"_qs, QJsonObject {{kGatewayPath, xmlAnswer(u"<transaction/>"_qs)}}}}));
    QCOMPARE(pay(query).lines.size(), 1);

    // Worked out by hand: the signed fields as they are, then the key; its
    // MD5 written out as an outside tool gives it.
    const QString signedText = u"MerchantId=7001&OrderId=000451_0503140709&Amount=1500.00&Currency=RUB"
                               "&PaymentToken=tok=en&1+2&PrivateSecurityKey=PRIVATE-KEY-0001"_qs;
    // Pins the hand-built hash to a fixed hex, so a change in md5() itself would also show.
    QCOMPARE(md5(signedText), u"111c71eaa1055f58a6238303d6aabca6"_qs);
    // The form's field order: the five signed fields, then AccountId, Email, PosTransactionId and
    // ServiceType, then SecurityKey, ReturnUrl and the appended ContentType.
    const QList<std::pair<QString, QString>> expected = {{u"MerchantId"_qs, u"7001"_qs},
                                                         {u"OrderId"_qs, u"000451_0503140709"_qs},
                                                         {u"Amount"_qs, u"1500.00"_qs},
                                                         {u"Currency"_qs, u"RUB"_qs},
                                                         {u"PaymentToken"_qs, u"tok=en&1+2"_qs},
                                                         {u"AccountId"_qs, u"LS-000451"_qs},
                                                         {u"Email"_qs, u"payer+1@example.test"_qs},
                                                         {u"PosTransactionId"_qs, u"20240305140709"_qs},
                                                         {u"ServiceType"_qs, u"15"_qs},
                                                         {u"SecurityKey"_qs, md5(signedText)},
                                                         {u"ReturnUrl"_qs, u"https://zel.test/done?ok=1"_qs},
                                                         {u"ContentType"_qs, u"xml"_qs}};
    // The gateway reads every value back as it was signed: the token's "=",
    // "&" and "+" made no fields and no blanks of their own.
    QJsonArray form;
    for (const auto &[name, value] : expected)
        form.append(QJsonArray {name, value});
    QCOMPARE(m_standIn.requests().last().toObject().value(u"form"_qs).toArray(), form);
    // Signing the first five pairs (MerchantId to PaymentToken) gives the same hash. So the
    // signature joins name=value with "&" on the raw values, adds the key as PrivateSecurityKey,
    // and leaves out Email, AccountId and ReturnUrl.
    QCOMPARE(Signed::signature(expected.mid(0, 5), u"PRIVATE-KEY-0001"_qs), md5(signedText));
}

void tst_PayOnlineGateway::paymentPageIsSignedAndEncoded()
{
    // The fixed time makes PosTransactionId "20241231235901", and the 300 is written as "300.00".
    const QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 1));
    const QString account = u"A&B 451"_qs;
    const QString returnUrl = u"https://zel.test/successful_payment.html"_qs;
    const std::optional<QUrl> address = Signed::paymentPageAddress(merchant(), account, 300, now, returnUrl);
    QVERIFY(address);

    // The signed text takes each value raw, with "&" and the space unescaped, and the return URL
    // is not signed.
    const QString signedText = u"MerchantId=7001&OrderId=&B 451_31122359&Amount=300.00&Currency=RUB"
                               "&AccountId=A&B 451&PosTransactionId=20241231235901&ServiceType=15"
                               "&PrivateSecurityKey=PRIVATE-KEY-0001"_qs;
    // In the address, "&" becomes %26, a space %20, and ":" and "/" in the return URL %3A and %2F.
    // SecurityKey comes between ServiceType and ReturnUrl.
    const QString expectedAddress =
        u"https://pay.gateway.test/pay/"
        u"?MerchantId=7001&OrderId=%26B%20451_31122359&Amount=300.00&Currency=RUB"
        "&AccountId=A%26B%20451&PosTransactionId=20241231235901&ServiceType=15&SecurityKey=%1"
        "&ReturnUrl=https%3A%2F%2Fzel.test%2Fsuccessful_payment.html"_qs.arg(md5(signedText));
    QCOMPARE(md5(signedText), u"68d9f80c2c5468a50deab11e779145fc"_qs);
    QCOMPARE(QString::fromUtf8(address->toEncoded()), expectedAddress);
    // Each value comes back whole from the address: the account's "&" made no field of its own.
    const QUrlQuery query(*address);
    QCOMPARE(query.queryItemValue(u"AccountId"_qs, QUrl::FullyDecoded), account);
    QCOMPARE(query.queryItemValue(u"ReturnUrl"_qs, QUrl::FullyDecoded), returnUrl);
    // The nine items are MerchantId, OrderId, Amount, Currency, AccountId, PosTransactionId,
    // ServiceType, SecurityKey and ReturnUrl, so neither the key nor an "&" added an item.
    QCOMPARE(query.queryItems().size(), 9);
    QVERIFY(!address->toString().contains(u"PRIVATE-KEY"_qs));
}

// No address is made unless the amount is above zero.
void tst_PayOnlineGateway::paymentPageNeedsAnAmount_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("made");
    QTest::newRow("one rouble") << 1 << true;
    QTest::newRow("nothing") << 0 << false;
    QTest::newRow("negative") << -1 << false;
}

void tst_PayOnlineGateway::paymentPageNeedsAnAmount()
{
    QFETCH(int, amount);
    QFETCH(bool, made);
    QCOMPARE(
        Signed::paymentPageAddress(merchant(), u"LS-1"_qs, amount, QDateTime::currentDateTime(), QString())
            .has_value(),
        made);
}

// A bank decline and a bad signature both give code 3 and differ only in their message.
void tst_PayOnlineGateway::demoGatewayChecksTheSignature_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("report");
    QTest::newRow("signed with the merchant's key")
        << kDemoKey << u"card-token-1"_qs << u"finished(1,Auth,1,200,1)"_qs;
    QTest::newRow("declined by the bank")
        << kDemoKey << u"declined"_qs << u"error(3,Payment declined by the card issuing bank)"_qs;
    QTest::newRow("signed with another key")
        << u"not-the-key"_qs << u"card-token-1"_qs << u"error(3,Invalid SecurityKey)"_qs;
}

void tst_PayOnlineGateway::demoGatewayChecksTheSignature()
{
    QFETCH(QString, key);
    QFETCH(QString, token);
    QFETCH(QString, report);
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    QCOMPARE(pay(demoWalletQuery(key, token), kDemoPath).lines, QStringList {report});
}

void tst_PayOnlineGateway::noSecretReachesTheLog()
{
    // Static, because qInstallMessageHandler takes a plain function pointer. The handler lambda
    // must then capture nothing.
    static QStringList captured;
    captured.clear();
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    // The handler is installed before the query and the page are built, so any log line from
    // signing is captured too.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { captured.append(message); });
    const QUrlQuery query = demoWalletQuery(kDemoKey, u"CARD-TOKEN-SECRET"_qs);
    const XmlRpcApi::PayOnlineMerchant demo {kDemoMerchant, kDemoKey, u"15"_qs,
                                             u"https://pay.gateway.test/?"_qs};
    const std::optional<QUrl> page =
        Signed::paymentPageAddress(demo, u"DEMO-000451"_qs, 500, QDateTime::currentDateTime(), QString());
    const Report report = pay(query, kDemoPath);
    // The old handler is restored before the checks, so later test output is not swallowed.
    qInstallMessageHandler(previous);
    QVERIFY(page);
    QCOMPARE(report.lines, QStringList {u"finished(1,Auth,1,200,1)"_qs});

    const QString log = captured.join(QLatin1Char('\n'));
    // The form's field names are in the log, which shows that logging happened. The missing
    // secrets therefore do not come from an empty log.
    QVERIFY(log.contains(u"PaymentToken"_qs)); // the form's names are there ...
    // The secrets checked are the merchant key, the card token, the SecurityKey of the form and of
    // the page, and the whole signed page address.
    const QStringList secrets = {kDemoKey, u"CARD-TOKEN-SECRET"_qs, query.queryItemValue(u"SecurityKey"_qs),
                                 QUrlQuery(*page).queryItemValue(u"SecurityKey"_qs), page->toString()};
    for (const QString &secret : secrets) // ... none of the secret values
        QVERIFY2(!log.contains(secret), qPrintable(secret));
}

QTEST_GUILESS_MAIN(tst_PayOnlineGateway)
#include "tst_payonlinegateway.moc"
