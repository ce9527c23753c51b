// The number-choice requests against the operator stand-in: the numbers a
// region offers and the state of a new customer's chosen number; what each
// sends without a token and how each reads good, partial and failed answers.
#include "errorcodes.h"
#include "numberchoicerequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;
using ::JsonRpcApi::KovClientAbcNumberStatus;

namespace {

const QString kOwnerKey = u"OwnerKeyOfNumberChoice0000000000000000"_qs;

// One probe line, "finished", records the list as "finished(a;b)", with the numbers joined by ';'
// in the order they arrive. An empty list reads as "finished()". The region text is handed to the
// request unchanged.
Probe regionNumbers(const QString &region = u"495"_qs)
{
    return ProbeOf<GetRegionNumbers, QString>::make(
        {line<GetRegionNumbersReply>(
            "finished", &GetRegionNumbersReply::finished,
            [](const ::JsonRpcApi::KovRegionNumbers &numbers) { return numbers.join(QLatin1Char(';')); })},
        region);
}

// The status enum is recorded by its int value. For example, an answer of "exists" shows as
// "finished(3)".
Probe numberStatus(const QString &token = u"reg-7"_qs)
{
    return ProbeOf<GetZELBCustomerAbcNumberStatus, QString>::make(
        {line<GetZELBCustomerAbcNumberStatusReply>(
            "finished", &GetZELBCustomerAbcNumberStatusReply::finished,
            [](KovClientAbcNumberStatus::Type status) { return QString::number(int(status)); })},
        token);
}

// Builds one entry of "number_list". Passing QJsonValue::Undefined for the number or the type
// leaves that key out, so a row can test an entry that lacks it. The type defaults to "DID".
QJsonObject offer(const QJsonValue &number, const QJsonValue &type = u"DID"_qs)
{
    QJsonObject entry;
    // An Undefined value would not make a usable key, so it is skipped rather than inserted.
    if (!number.isUndefined())
        entry.insert(u"number"_qs, number);
    if (!type.isUndefined())
        entry.insert(u"type"_qs, type);
    return entry;
}

} // namespace

class tst_NumberChoiceRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void statusTexts_data();
    void statusTexts();
    void statusIsAskedAgainAfterALostConnection();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_NumberChoiceRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path, {{u"ownerKey"_qs, kOwnerKey}}),
             qPrintable(m_standIn.errorText()));
}

// Each row's params column is the whole expected parameter object, so any extra or missing key
// fails the comparison.
void tst_NumberChoiceRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    // The region goes as one text under "regions"; the limit and the mask are fixed.
    QTest::newRow("region numbers") << regionNumbers(u"495"_qs) << u"getNewSipNumber"_qs
                                    << QJsonObject {{u"regions"_qs, u"495"_qs},
                                                    {u"limit"_qs, 30},
                                                    {u"mask"_qs, u"*"_qs},
                                                    {u"owner_key"_qs, kOwnerKey}};
    // "495,499" travels as one text under "regions", so the request does no splitting of its own.
    QTest::newRow("region with several codes") << regionNumbers(u"495,499"_qs) << u"getNewSipNumber"_qs
                                               << QJsonObject {{u"regions"_qs, u"495,499"_qs},
                                                               {u"limit"_qs, 30},
                                                               {u"mask"_qs, u"*"_qs},
                                                               {u"owner_key"_qs, kOwnerKey}};
    // The register token goes under "registerToken", not under the "token" key that the
    // number-list requests use.
    QTest::newRow("number status") << numberStatus(u"reg-7"_qs) << u"getClientABCNumberStatus"_qs
                                   << QJsonObject {{u"registerToken"_qs, u"reg-7"_qs},
                                                   {u"owner_key"_qs, kOwnerKey}};
}

// Every method is answered with an empty result, because only the outgoing request is checked
// here.
void tst_NumberChoiceRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    // Exactly one body means the call was posted once and not resent.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    // Both requests post to the same "/api/phone/common" path; they differ only by method name.
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), u"/api/phone/common"_qs);
    // Sent without the token, although one is at hand.
    QCOMPARE(session.paramsOf(method), params);
}

// A row either finishes, with errorCode 0, or fails with the given code and message. The expected
// message is compared whole, trailing newline included.
void tst_NumberChoiceRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode"); // 0: the call finishes
    QTest::addColumn<QString>("errorMessage");

    // The defaults make finishing the case without naming it; only failing rows pass a code and a
    // message.
    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << errorCode << errorMessage;
    };
    const QString numbers = u"getNewSipNumber"_qs;
    const QString status = u"getClientABCNumberStatus"_qs;

    // Both offers come through in answer order, so an entry of type "DEF" is read as well as one
    // of "DID".
    row("offers in order", regionNumbers(), numbers,
        result({{u"number_list"_qs,
                 QJsonArray {offer(u"74951230401"_qs), offer(u"74951230402"_qs, u"DEF"_qs)}}}),
        {u"finished(74951230401;74951230402)"_qs});
    // An entry without its type is left out; a number of another JSON type reads as empty.
    row("offers without a type, and a number that is no text", regionNumbers(), numbers,
        result({{u"number_list"_qs,
                 QJsonArray {offer(u"74951230401"_qs, QJsonValue::Undefined), offer(74951230402.0),
                             offer(QJsonValue::Undefined), u"74951230403"_qs, offer(u"74951230404"_qs)}}}),
        {u"finished(;74951230404)"_qs});
    // A result with no "number_list" still finishes, with an empty list rather than an error.
    row("no list", regionNumbers(), numbers, result({}), {u"finished()"_qs});
    // A "number_list" that is a string instead of an array also reads as an empty list.
    row("list of another type", regionNumbers(), numbers, result({{u"number_list"_qs, u"74951230401"_qs}}),
        {u"finished()"_qs});
    // A JSON-RPC error reaches only the error side, so no "finished" line is seen. The message is
    // built as "Error occured: <message> (<code>)" plus a newline, and with no error data nothing
    // follows the newline.
    row("numbers refused", regionNumbers(), numbers, rpcError(-32000, u"Region unknown"_qs), {}, -32000,
        u"Error occured: Region unknown (-32000)\n"_qs);

    // The status text is mapped with fromString. "buying" gives 1 and "exists" gives 3.
    row("buying", numberStatus(), status, result({{u"status"_qs, u"buying"_qs}}), {u"finished(1)"_qs});
    row("exists", numberStatus(), status, result({{u"status"_qs, u"exists"_qs}}), {u"finished(3)"_qs});
    // A missing status and a non-string status (152) both read as 0, and the call still finishes.
    row("no status", numberStatus(), status, result({}), {u"finished(0)"_qs});
    row("status of another type", numberStatus(), status, result({{u"status"_qs, 2}}), {u"finished(0)"_qs});
    // The error data's "code" text is appended after the newline. Here that gives
    // "...(-32000)\nTOKEN_INVALID", where the row at 146 ends at the newline.
    row("status refused", numberStatus(), status,
        rpcError(-32000, u"Customer not found"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}}), {},
        -32000, u"Error occured: Customer not found (-32000)\nTOKEN_INVALID"_qs);
}

// The probe, method and answer columns are not fetched here. runRow is handed only the outputs, so
// it takes those columns from the current row itself.
void tst_NumberChoiceRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    // With errorCode 0 this expects the call to have finished; otherwise it expects one error with
    // that code and message.
    verifyOneOutcome(outcome, errorCode, errorMessage);
}

// Matching ignores letter case ("BUYING" is Buying), and "Not Exists" needs its space. There is no
// trimming or spelling tolerance: "not_exists", " exists" and an empty text all give Undefined.
void tst_NumberChoiceRequests::statusTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<KovClientAbcNumberStatus::Type>("status");
    QTest::newRow("buying") << u"buying"_qs << KovClientAbcNumberStatus::Buying;
    QTest::newRow("any letter case") << u"BUYING"_qs << KovClientAbcNumberStatus::Buying;
    QTest::newRow("not exists") << u"Not Exists"_qs << KovClientAbcNumberStatus::NotExists;
    QTest::newRow("exists") << u"exists"_qs << KovClientAbcNumberStatus::Exists;
    QTest::newRow("another spelling") << u"not_exists"_qs << KovClientAbcNumberStatus::Undefined;
    QTest::newRow("padded") << u" exists"_qs << KovClientAbcNumberStatus::Undefined;
    QTest::newRow("empty") << QString() << KovClientAbcNumberStatus::Undefined;
}

void tst_NumberChoiceRequests::statusTexts()
{
    QFETCH(QString, text);
    QFETCH(KovClientAbcNumberStatus::Type, status);
    QCOMPARE(KovClientAbcNumberStatus::fromString(text), status);
}

// The status is asked for again after a dropped connection; the numbers are not.
void tst_NumberChoiceRequests::statusIsAskedAgainAfterALostConnection()
{
    Session session(m_standIn);
    // Each method gets the same script: a dropped connection, with its "repeat" of 3, and then a
    // good answer with status "exists".
    const QJsonArray dropped {QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 3}},
                              result({{u"status"_qs, u"exists"_qs}})};
    QVERIFY(session.start({{u"getClientABCNumberStatus"_qs, dropped}, {u"getNewSipNumber"_qs, dropped}}));
    // The resend limit is raised to five posts, so the retried status call still has posts left
    // after the dropped ones and reaches the scripted answer.
    auto policy = session.api()->resendPolicy();
    policy.maxPosts = 5;
    session.api()->setResendPolicy(policy);

    Outcome status;
    QStringList seen;
    // The status call finishes with 3 ("exists") and no error, so its drops were hidden by
    // resending.
    QVERIFY(session.run(numberStatus(), &status, &seen));
    QCOMPARE(seen, QStringList {u"finished(3)"_qs});
    QCOMPARE(status.errors, 0);

    Outcome numbers;
    seen.clear();
    // The region-numbers call is not resent. It ends on the first drop with one error, no
    // "finished" line, and a code that checkNoNetworkError recognises.
    QVERIFY(session.run(regionNumbers(), &numbers, &seen));
    QCOMPARE(seen, QStringList());
    QCOMPARE(numbers.errors, 1);
    QVERIFY(::JsonRpcApi::checkNoNetworkError(numbers.errorCode));
}

QTEST_GUILESS_MAIN(tst_NumberChoiceRequests)
#include "tst_numberchoicerequests.moc"
