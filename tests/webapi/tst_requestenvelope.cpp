// The parts of the envelope and the error rules that need no server.
#include "errorcodes.h"
#include "jsonrpcdebugchecker.h"
#include "jsonvaluereaders.h"
#include "replybase.h"
#include "requestroot.h"
#include "webapitestsupport.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace JsonRpcApi::v2;

namespace {
// Adds nothing to the base; it serves as the reply type named in Probe's template arguments.
class ProbeReply : public ReplyBase
{
    Q_OBJECT
};

// Takes any object as its result (the base ends the call with finished()).
class ObjectReply : public ReplyBase
{
    Q_OBJECT

public:
    // Leaving the body empty means any error seen in answerCutOffByTheConnection comes from the
    // base's handling of the network reply, not from reading the result.
    void readResult(const QJsonObject &) override { }
};

// A finished network reply with a given body and headers, and no error.
class CannedReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Headers are set raw before the device is opened and marked finished, so the reply under test
    // sees a complete answer whose Content-Length and Content-Encoding can be weighed against the
    // body it reads.
    CannedReply(const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers)
        : m_body(body)
    {
        for (const auto &[name, value] : headers)
            setRawHeader(name, value);
        // Opening read-only is needed for QIODevice::read to reach readData; on a device that is
        // not open, reads fail.
        setOpenMode(QIODevice::ReadOnly);
        setFinished(true);
    }

    void abort() override { }
    bool isSequential() const override { return true; }
    // Counts the bytes not yet handed out plus any the QIODevice buffer still holds, so a reader
    // asking how much is left sees the whole remaining body.
    qint64 bytesAvailable() const override { return m_body.size() + QNetworkReply::bytesAvailable(); }

protected:
    // Hands out at most maxSize bytes and drops them from m_body, so repeated reads walk through
    // the body once and return 0 at the end; a 9-byte body read with maxSize 4 gives 4, 4, 1, then
    // 0.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = std::min<qint64>(maxSize, m_body.size());
        std::copy_n(m_body.constData(), size, data);
        m_body.remove(0, size);
        return size;
    }

private:
    QByteArray m_body;
};

// Its own params include "token", so the merge test can show which side wins when the sender
// passes the same key.
class Probe : public UnsecureRequestBase<ProbeReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("probe"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override
    {
        return {{QStringLiteral("token"), QStringLiteral("own")}, {QStringLiteral("n"), 1}};
    }
};
} // namespace

class tst_RequestEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void urlFromTheProductSetting();
    void methodParamsReplaceSenderParams();
    void resendListDefaultsAndAdditions();
    void errorPredicates_data();
    void errorPredicates();
    void successFlag_data();
    void successFlag();
    void amountsAndIds_data();
    void amountsAndIds();
    void redaction();
    void answerCutOffByTheConnection_data();
    void answerCutOffByTheConnection();
};

void tst_RequestEnvelope::initTestCase()
{
    // Query and fragment of the setting are dropped; the user info is kept.
    QVERIFY(
        WebApiTest::writeDebugSettings(QUrl(QStringLiteral("https://u@api.example.test:8443/base?x=1#f"))));
}

void tst_RequestEnvelope::urlFromTheProductSetting()
{
    // Expects the common suffix to be appended after the setting's base path, and the built
    // request to carry that same URL and a JSON content type.
    const Probe probe;
    QCOMPARE(probe.url(), QUrl(QStringLiteral("https://u@api.example.test:8443/base/phone/common")));
    QCOMPARE(probe.request().url(), probe.url());
    QCOMPARE(probe.request().header(QNetworkRequest::ContentTypeHeader).toString(),
             QStringLiteral("application/json"));
}

void tst_RequestEnvelope::methodParamsReplaceSenderParams()
{
    const Probe probe;
    // The sender passes "token" and "kept"; the expected params keep the request's own "token"
    // value "own", add "n", and carry "kept" over, so the method's params win on a clash while the
    // sender's extra keys survive.
    const QJsonObject body =
        QJsonDocument::fromJson(
            probe.data({{QStringLiteral("token"), QStringLiteral("sender")}, {QStringLiteral("kept"), true}}))
            .object();
    QCOMPARE(body.value(QStringLiteral("params")).toObject(),
             (QJsonObject {{QStringLiteral("token"), QStringLiteral("own")},
                           {QStringLiteral("n"), 1},
                           {QStringLiteral("kept"), true}}));
    QCOMPARE(body.value(QStringLiteral("method")).toString(), QStringLiteral("probe"));
    // Compact JSON output holds no newline, so a newline shows the body was written indented.
    QVERIFY(probe.data({}).contains('\n')); // indented
}

void tst_RequestEnvelope::resendListDefaultsAndAdditions()
{
    Probe probe;
    // Expects this default order; an addition is appended, so 403 becomes the last entry rather
    // than being sorted in.
    QCOMPARE(probe.networkErrorsForResend(), (QList<int> {3, 4, 5, 2, 1, 99}));
    probe.addNetworkErrorsForResend({403});
    QCOMPARE(probe.networkErrorsForResend().last(), 403);
    // Zero means no transfer timeout until one is set, and the set value must then reach the built
    // request.
    QVERIFY(!probe.transferTimeout());
    probe.setTransferTimeout(15000);
    QCOMPARE(probe.request().transferTimeout(), 15000);
    // Only the first nine bytes are compared, leaving the rest of the User-Agent unchecked.
    QCOMPARE(probe.request().rawHeader("User-Agent").left(9), QByteArray("ZelPhone-"));
}

void tst_RequestEnvelope::errorPredicates_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("noNetwork");
    QTest::addColumn<bool>("unauthorized");
    // The rows pin the range edges: 1 through 99 and 101 through 199 count as no network while 0,
    // 100 and 200 do not, and only 204 and -32602 count as unauthorized.
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("99") << 99 << true << false;
    QTest::newRow("100") << 100 << false << false;
    QTest::newRow("101") << 101 << true << false;
    QTest::newRow("199") << 199 << true << false;
    QTest::newRow("200") << 200 << false << false;
    QTest::newRow("204") << 204 << false << true;
    QTest::newRow("-1") << -1 << false << false;
    QTest::newRow("-32602") << -32602 << false << true;
    QTest::newRow("invalid JSON") << ::JsonRpcApi::ErrorCode::InvalidJson << false << false;
}

void tst_RequestEnvelope::errorPredicates()
{
    QFETCH(int, code);
    QFETCH(bool, noNetwork);
    QFETCH(bool, unauthorized);
    QCOMPARE(::JsonRpcApi::checkNoNetworkError(code), noNetwork);
    QCOMPARE(::JsonRpcApi::checkUnAuthorizedError(code), unauthorized);
}

void tst_RequestEnvelope::successFlag_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("success");
    // Only the number 1 and true count as success; 2, the text "1" and a missing key all read as
    // failure.
    QTest::newRow("1") << QByteArray(R"({"success": 1})") << true;
    QTest::newRow("true") << QByteArray(R"({"success": true})") << true;
    QTest::newRow("0") << QByteArray(R"({"success": 0})") << false;
    QTest::newRow("false") << QByteArray(R"({"success": false})") << false;
    QTest::newRow("2") << QByteArray(R"({"success": 2})") << false;
    QTest::newRow("text 1") << QByteArray(R"({"success": "1"})") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
}

void tst_RequestEnvelope::successFlag()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, success);
    QCOMPARE(ReplyBase::checkSuccess(QJsonDocument::fromJson(json).object()), success);
}

void tst_RequestEnvelope::amountsAndIds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariant>("count");
    // An invalid QVariant marks a reader expected to return nothing for that row.
    const QVariant none;
    QTest::newRow("integer") << QByteArray(R"({"v": 42})") << QVariant(42.0) << QVariant(qint64(42))
                             << QVariant(42);
    QTest::newRow("fraction") << QByteArray(R"({"v": 12.5})") << QVariant(12.5) << none << none;
    QTest::newRow("numeric text") << QByteArray(R"({"v": "1234.50"})") << QVariant(1234.5) << none << none;
    QTest::newRow("grouped text") << QByteArray(R"({"v": "1,234.50"})") << QVariant(1234.5) << none << none;
    QTest::newRow("digit text") << QByteArray(R"({"v": "17"})") << QVariant(17.0) << QVariant(qint64(17))
                                << QVariant(17);
    // This value lies past the range a double holds exactly, so the id reader must parse the
    // digits as a 64-bit integer while the amount is only compared with the nearest double; count
    // is empty because the value does not fit in int.
    QTest::newRow("64-bit digit text")
        << QByteArray(R"({"v": "9007199254740993"})") << QVariant(9007199254740993.0)
        << QVariant(qint64(9007199254740993LL)) << none;
    // 3000000000 exceeds the int range, so only count is empty here while amount and id still read
    // it.
    QTest::newRow("beyond 32 bits") << QByteArray(R"({"v": 3000000000})") << QVariant(3000000000.0)
                                    << QVariant(qint64(3000000000LL)) << none;
    QTest::newRow("word") << QByteArray(R"({"v": "abc"})") << none << none << none;
    QTest::newRow("bool") << QByteArray(R"({"v": true})") << none << none << none;
    QTest::newRow("null") << QByteArray(R"({"v": null})") << none << none << none;
    // A negative number is accepted as an amount and a count but not as an id; text with a sign,
    // like grouped text, is read only as an amount.
    QTest::newRow("negative id") << QByteArray(R"({"v": -3})") << QVariant(-3.0) << none << QVariant(-3);
    QTest::newRow("signed text id") << QByteArray(R"({"v": "+3"})") << QVariant(3.0) << none << none;
}

void tst_RequestEnvelope::amountsAndIds()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, amount);
    QFETCH(QVariant, id);
    QFETCH(QVariant, count);
    const QJsonValue value = QJsonDocument::fromJson(json).object().value(QStringLiteral("v"));
    // Each reader's has_value is compared with the row's validity first, so the value is
    // dereferenced only when both sides hold one.
    const std::optional<double> readAmount = ::JsonRpcApi::readAmount(value);
    QCOMPARE(readAmount.has_value(), amount.isValid());
    if (readAmount)
        QCOMPARE(*readAmount, amount.toDouble());
    const std::optional<qint64> readId = ::JsonRpcApi::readId(value);
    QCOMPARE(readId.has_value(), id.isValid());
    if (readId)
        QCOMPARE(*readId, id.toLongLong());
    const std::optional<int> readCount = ::JsonRpcApi::readCount(value);
    QCOMPARE(readCount.has_value(), count.isValid());
    if (readCount)
        QCOMPARE(*readCount, count.toInt());
}

void tst_RequestEnvelope::redaction()
{
    const QByteArray body = R"({"params": {"owner_key": "K", "username": "alice", "password": "P",
                                "nested": [{"token": "T"}], "sms_code": 1234,
                                "wpdata_list": [{"wp_login": "bob", "wp_password": "WP"}],
                                "check_code": "5678", "registerToken": "RT"}})";
    // The secrets are short distinct values so their absence can be checked by plain substring
    // search; the key names must still appear, and so must non-secret values such as "alice" and
    // "bob", including inside nested arrays.
    const QString redacted = QString::fromUtf8(::JsonRpcApi::redactedForLog(body));
    QVERIFY(redacted.contains(QStringLiteral("\"alice\"")));
    QVERIFY(redacted.contains(QStringLiteral("\"bob\"")));
    for (const char *key :
         {"owner_key", "password", "token", "sms_code", "wp_password", "check_code", "registerToken"})
        QVERIFY(redacted.contains(QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"')));
    for (const char *secret : {"\"K\"", "\"P\"", "\"T\"", "1234", "\"WP\"", "5678", "\"RT\""})
        QVERIFY2(!redacted.contains(QLatin1String(secret)), secret);
    // The non-JSON form key=value is redacted as well.
    QVERIFY(!::JsonRpcApi::redactedForLog("password=P").contains("P\""));
    QVERIFY(!::JsonRpcApi::redactedForLog("password=secret").contains("secret"));
}

void tst_RequestEnvelope::answerCutOffByTheConnection_data()
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<bool>("lost");

    // The length header is derived from this body, so the rows differ only in how the announced
    // and received sizes compare.
    const QByteArray whole = R"({"jsonrpc": "2.0", "id": 1, "result": {}})";
    const QByteArray length = QByteArray::number(whole.size());
    // Nine received bytes against the full announced length leave the answer short, so it counts
    // as lost.
    QTest::newRow("cut off in the body") << whole.left(9) << Headers {{"Content-Length", length}} << true;
    QTest::newRow("cut off after the body's last brace")
        << whole << Headers {{"Content-Length", QByteArray::number(whole.size() + 1)}} << true;
    QTest::newRow("whole") << whole << Headers {{"Content-Length", length}} << false;
    // Without Content-Length there is nothing to compare, so the body is taken as it is.
    QTest::newRow("no length announced") << whole << Headers {} << false;
    // The announced length counts the compressed bytes.
    QTest::newRow("compressed") << whole << Headers {{"Content-Length", "900"}, {"Content-Encoding", "gzip"}}
                                << false;
}

// An answer that ended before its announced length ends the call as a lost
// connection (which the sender posts again), never as the server's own word.
void tst_RequestEnvelope::answerCutOffByTheConnection()
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    QFETCH(QByteArray, body);
    QFETCH(Headers, headers);
    QFETCH(bool, lost);

    ObjectReply reply;
    QList<int> errors;
    // The lambda holds a reference to errors; both live in this function and the checks run right
    // after the call, so error and finished must be emitted before onNetworkProcessFinished
    // returns.
    connect(&reply, &ReplyBase::error, this, [&errors](int code, const QString &) { errors.append(code); });
    QSignalSpy finished(&reply, &ReplyBase::finished);
    CannedReply network(body, headers);
    // Passing the canned reply drives the base's handling directly, with no network access manager
    // involved.
    reply.onNetworkProcessFinished(&network);

    if (lost) {
        // A cut-off answer yields exactly one RemoteHostClosedError and no finished, so no result
        // is read from a partial body.
        QCOMPARE(errors, QList<int>({QNetworkReply::RemoteHostClosedError}));
        QCOMPARE(finished.size(), 0);
    } else {
        QCOMPARE(errors, QList<int>());
        QCOMPARE(finished.size(), 1);
    }
}

// Runs the tests under a QCoreApplication; the moc include below is needed because Q_OBJECT
// classes are declared in this source file.
QTEST_GUILESS_MAIN(tst_RequestEnvelope)
#include "tst_requestenvelope.moc"
