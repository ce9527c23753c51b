// The workplace administration requests and the reduced workplace list
// against the operator stand-in: what each sends, how each reply reads good
// answers, field errors, refusals and malformed members.
#include "errorcodes.h"
#include "webapitestsupport.h"
#include "workplaceadminrequests.h"
#include "workplacerequests.h"
#include "workplacestatusrequests.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <limits>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// 2^53 + 1, the first integer a double cannot hold exactly; ids of this size show that a value
// travelled as a 64-bit integer and never through a double.
const qint64 kBigId = (qint64(1) << 53) + 1;

// Formats a field-error signal as code,key=value pairs joined by spaces, in QMap's sorted key
// order: wp_extention comes before wp_login. With no fields the text ends at the comma, e.g.
// -32000,.
QString fields(int code, const QMap<QString, QString> &errors)
{
    QStringList named;
    for (auto it = errors.begin(); it != errors.end(); ++it)
        named << it.key() + QLatin1Char('=') + it.value();
    return QString::number(code) + QLatin1Char(',') + named.join(QLatin1Char(' '));
}

// Renders a list of maps as the values of the given keys, in order, joined by / and entries joined
// by ;; a missing key gives an empty text, and a list without maps gives an empty string.
QString variants(const QList<QVariant> &list, const QStringList &keys)
{
    QStringList entries;
    for (const QVariant &element : list) {
        const QVariantMap map = element.toMap();
        QStringList values;
        for (const QString &key : keys) {
            const QVariant value = map.value(key);
            // Whole numbers must come as 64-bit integers, never as doubles.
            values << (value.typeId() == QMetaType::Double ? u"double:"_qs + value.toString()
                                                           : value.toString());
        }
        entries << values.join(QLatin1Char('/'));
    }
    return entries.join(QLatin1Char(';'));
}

// Only the error overload carrying a field map becomes a line, through fields(); qOverload picks
// it among the reply's error signals, while finished and the plain error reach Outcome. The
// defaults form the request that sends_data() expects.
Probe addWorkplace(const QString &login = u"ivan"_qs, const QString &password = u"Pass-w0rd"_qs,
                   const QString &name = u"Ivan"_qs, const QString &position = u"Sales"_qs,
                   const QString &extension = u"105"_qs, const QString &cli = u"+74950000000"_qs)
{
    return ProbeOf<AddWorkplace, QString, QString, QString, QString, QString, QString>::make(
        {line<AddWorkplaceReply>(
            "error", qOverload<int, const QMap<QString, QString> &>(&AddWorkplaceReply::error), &fields)},
        login, password, name, position, extension, cli);
}

// The id is passed as text so rows can try ids that are no numbers; the three QString() arguments
// are sent as empty wp_password, wp_position and wp_cli.
Probe editWorkplace(const QString &id = u"123456789012"_qs)
{
    return ProbeOf<EditWorkplace, QString, QString, QString, QString, QString, QString, QString>::make(
        {line<EditWorkplaceReply>("finished", &EditWorkplaceReply::finished,
                                  [](const QString &t) { return t; }),
         line<EditWorkplaceReply>(
             "error", qOverload<int, const QMap<QString, QString> &>(&EditWorkplaceReply::error), &fields)},
        id, u"ivan"_qs, QString(), u"Ivan"_qs, QString(), u"105"_qs, QString());
}

// No lines: clean rows are judged by Outcome alone.
Probe cleanWorkplaces(const QList<qint64> &ids)
{
    return ProbeOf<CleanWorkplaces, QList<qint64>>::make({}, ids);
}

// Each finished list shows creating_token/percent/workplace_id per entry.
Probe addStatus(const QStringList &tokens)
{
    return ProbeOf<GetAddWorkplaceStatus, QStringList>::make(
        {line<GetAddWorkplaceStatusReply>(
            "finished", &GetAddWorkplaceStatusReply::finished,
            [](const QList<QVariant> &list) {
                return variants(list, {u"creating_token"_qs, u"percent"_qs, u"workplace_id"_qs});
            })},
        tokens);
}

// Each finished list shows id, login, password and cli per entry, so a Double id would show with
// its double: prefix.
Probe dataByAdmin(const QList<qint64> &ids)
{
    return ProbeOf<GetWorkplaceDataByAdmin, QList<qint64>>::make(
        {line<GetWorkplaceDataByAdminReply>(
            "finished", &GetWorkplaceDataByAdminReply::finished,
            [](const QList<QVariant> &list) {
                return variants(list, {u"wp_id"_qs, u"wp_login"_qs, u"wp_password"_qs, u"wp_cli"_qs});
            })},
        ids);
}

// Shows the total, used and free counts of the reply's WorkplacesCount_t as total/used/free.
Probe counts()
{
    return ProbeOf<GetWorkplacesCounts>::make({line<GetWorkplacesCountsReply>(
        "finished", &GetWorkplacesCountsReply::finished, [](const ::JsonRpcApi::WorkplacesCount_t &c) {
            return u"%1/%2/%3"_qs.arg(c->totalCount).arg(c->usedCount).arg(c->freeCount);
        })});
}

// QString::number drops trailing zeros, so a price of 150.5 shows as 150.5 RUB.
Probe price()
{
    return ProbeOf<GetNewWorkplacePrice>::make({line<GetNewWorkplacePriceReply>(
        "finished", &GetNewWorkplacePriceReply::finished, [](const float &value, const QString &currency) {
            return QString::number(value) + QLatin1Char(' ') + currency;
        })});
}

// Each record shows as workplaceId:name:login:sipNumber, records joined by ;. The multi-argument
// arg fills each placeholder once, so a value holding % signs is not expanded again.
Probe allWorkplaces()
{
    return ProbeOf<GetAllWorkplaceList>::make({line<GetAllWorkplaceListReply>(
        "finished", &GetAllWorkplaceListReply::finished,
        [](const ::JsonRpcApi::KovContactContainerPtr_t &list) {
            QStringList entries;
            for (const auto &c : list)
                entries << u"%1:%2:%3:%4"_qs.arg(c->workplaceId, c->name, c->login, c->sipNumber);
            return entries.join(QLatin1Char(';'));
        })});
}

} // namespace

class tst_WorkplaceAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void refusesIdsThatAreNoNumbers_data();
    void refusesIdsThatAreNoNumbers();
    void refusedTokenIsRenewedForFormMethods();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_WorkplaceAdmin::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

// Each row gives a probe, the method expected on the wire and the params expected besides the
// token, which sends() adds.
void tst_WorkplaceAdmin::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    // The keys, including the spelling wp_extention, are compared exactly, and wp_fax_access is
    // true in every form row though no probe passes it.
    const QJsonObject form {{u"wp_login"_qs, u"ivan"_qs},    {u"wp_password"_qs, u"Pass-w0rd"_qs},
                            {u"wp_name"_qs, u"Ivan"_qs},     {u"wp_position"_qs, u"Sales"_qs},
                            {u"wp_extention"_qs, u"105"_qs}, {u"wp_cli"_qs, u"+74950000000"_qs},
                            {u"wp_fax_access"_qs, true}};
    QTest::newRow("add") << addWorkplace() << u"addWorkplace"_qs << form;
    // Empty texts are sent as empty strings, neither dropped nor turned to null.
    QTest::newRow("add, empty texts sent as they are")
        << addWorkplace(QString(), QString(), QString(), QString(), QString(), QString())
        << u"addWorkplace"_qs << QJsonObject {{u"wp_login"_qs, QString()},     {u"wp_password"_qs, QString()},
                                              {u"wp_name"_qs, QString()},      {u"wp_position"_qs, QString()},
                                              {u"wp_extention"_qs, QString()}, {u"wp_cli"_qs, QString()},
                                              {u"wp_fax_access"_qs, true}};
    const QJsonObject edited {{u"wp_login"_qs, u"ivan"_qs},    {u"wp_password"_qs, QString()},
                              {u"wp_name"_qs, u"Ivan"_qs},     {u"wp_position"_qs, QString()},
                              {u"wp_extention"_qs, u"105"_qs}, {u"wp_cli"_qs, QString()},
                              {u"wp_fax_access"_qs, true}};
    QJsonObject withId = edited;
    // The id goes as a JSON number parsed from its text; 123456789012 needs more than 32 bits.
    withId.insert(u"wp_id"_qs, qint64(123456789012));
    QTest::newRow("edit") << editWorkplace() << u"editWorkplace"_qs << withId;
    // The largest qint64 checks that parsing and sending keep all 64 bits.
    withId.insert(u"wp_id"_qs, std::numeric_limits<qint64>::max());
    QTest::newRow("edit, largest id") << editWorkplace(QString::number(std::numeric_limits<qint64>::max()))
                                      << u"editWorkplace"_qs << withId;
    // An empty id list is still sent, as an empty array.
    QTest::newRow("clean none") << cleanWorkplaces({}) << u"cleanWorkplaces"_qs
                                << QJsonObject {{u"workplace_ids"_qs, QJsonArray()}};
    QTest::newRow("clean 64-bit") << cleanWorkplaces({kBigId, 5}) << u"cleanWorkplaces"_qs
                                  << QJsonObject {{u"workplace_ids"_qs, QJsonArray {kBigId, 5}}};
    QTest::newRow("status none") << addStatus({}) << u"getAddWorkplaceStatus"_qs
                                 << QJsonObject {{u"wp_keys"_qs, QJsonArray()}};
    QTest::newRow("status") << addStatus({u"t1"_qs, u"t2"_qs}) << u"getAddWorkplaceStatus"_qs
                            << QJsonObject {{u"wp_keys"_qs, QJsonArray {u"t1"_qs, u"t2"_qs}}};
    QTest::newRow("data none") << dataByAdmin({}) << u"getWorkplaceDataByAdmin"_qs
                               << QJsonObject {{u"wp_ids"_qs, QJsonArray()}};
    QTest::newRow("data") << dataByAdmin({kBigId}) << u"getWorkplaceDataByAdmin"_qs
                          << QJsonObject {{u"wp_ids"_qs, QJsonArray {kBigId}}};
    // Requests without arguments send only the token.
    QTest::newRow("counts") << counts() << u"getWorkplacesCount"_qs << QJsonObject();
    QTest::newRow("price") << price() << u"getNewWorkplacesPrice"_qs << QJsonObject();
    QTest::newRow("all workplaces") << allWorkplaces() << u"getWorkplaceList"_qs
                                    << QJsonObject {{u"empty"_qs, true}};
}

// Every method gets the same success answer, because only the request is checked here.
void tst_WorkplaceAdmin::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({{u"success"_qs, true}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    // Exactly one body for the method: the probe sends once and does not retry.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    // All of these methods go to the same path.
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), u"/api/phone/common"_qs);
    QJsonObject expected = params;
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

// Unlike the voice-record rows, finished is given per row, because a field-error row ends with
// neither finished nor the base's error.
void tst_WorkplaceAdmin::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errorCode"); // of the base's error(); 0 for none
    QTest::addColumn<QString>("errorMessage");

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int finished, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << finished << errorCode << errorMessage;
    };
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    // wp_login appears twice and wp_name has no code, so the field-error rows expect only
    // wp_extention and the later wp_login.
    const QJsonArray fieldData {
        QJsonObject {{u"code"_qs, u"B_WP_WRONG_PARAM"_qs}, {u"attribute"_qs, u"wp_login"_qs}},
        QJsonObject {{u"attribute"_qs, u"wp_name"_qs}},
        QJsonObject {{u"code"_qs, u"B_WP_EXTENSION_EXISTS"_qs}, {u"attribute"_qs, u"wp_extention"_qs}},
        QJsonObject {{u"code"_qs, u"V_REQUIRED_BLANK"_qs}, {u"attribute"_qs, u"wp_login"_qs}}};

    // A missing success counts as added; only false or 0 refuse, with the client's own message.
    row("add", addWorkplace(), u"addWorkplace"_qs, result({{u"success"_qs, true}}), {}, 1);
    row("add, no verdict", addWorkplace(), u"addWorkplace"_qs, result({}), {}, 1);
    row("add, refused by verdict", addWorkplace(), u"addWorkplace"_qs, result({{u"success"_qs, false}}), {},
        0, proto, u"workplace not added"_qs);
    row("add, verdict 0", addWorkplace(), u"addWorkplace"_qs, result({{u"success"_qs, 0}}), {}, 0, proto,
        u"workplace not added"_qs);
    // A later entry for the same field wins; entries short of a text are passed over.
    row("add, field errors", addWorkplace(), u"addWorkplace"_qs, rpcError(-32602, u"Invalid"_qs, fieldData),
        {u"error(-32602,wp_extention=B_WP_EXTENSION_EXISTS wp_login=V_REQUIRED_BLANK)"_qs}, 0);
    // Field data is read only with -32602; another code emits the field error with an empty map.
    row("add, other error with field data", addWorkplace(), u"addWorkplace"_qs,
        rpcError(-32000, u"No free workplaces"_qs, fieldData), {u"error(-32000,)"_qs}, 0);
    // -32602 without data still goes through the field-error signal, with no fields.
    row("add, invalid params without data", addWorkplace(), u"addWorkplace"_qs,
        rpcError(-32602, u"Invalid"_qs), {u"error(-32602,)"_qs}, 0);
    // An HTTP failure reaches the base's error with the QNetworkReply code for 500; the empty
    // expected message means the message is not compared.
    row("add, HTTP error", addWorkplace(), u"addWorkplace"_qs,
        QJsonObject {{u"status"_qs, 500}, {u"body"_qs, u"down"_qs}}, {}, 0,
        int(QNetworkReply::InternalServerError), QString());

    // editing_token is handed over by finished, or an empty text when it is missing.
    row("edit", editWorkplace(), u"editWorkplace"_qs, result({{u"editing_token"_qs, u"e1"_qs}}),
        {u"finished(e1)"_qs}, 1);
    row("edit, token missing", editWorkplace(), u"editWorkplace"_qs, result({}), {u"finished()"_qs}, 1);
    // success false refuses the edit even when a token is present.
    row("edit, refused by verdict", editWorkplace(), u"editWorkplace"_qs,
        result({{u"success"_qs, false}, {u"editing_token"_qs, u"e1"_qs}}), {}, 0, proto,
        u"workplace not changed"_qs);
    row("edit, field errors", editWorkplace(), u"editWorkplace"_qs,
        rpcError(-32602, u"Invalid"_qs, fieldData),
        {u"error(-32602,wp_extention=B_WP_EXTENSION_EXISTS wp_login=V_REQUIRED_BLANK)"_qs}, 0);
    row("edit, other error", editWorkplace(), u"editWorkplace"_qs, rpcError(-32000, u"Busy"_qs, fieldData),
        {u"error(-32000,)"_qs}, 0);

    row("clean", cleanWorkplaces({1}), u"cleanWorkplaces"_qs, result({{u"success"_qs, true}}), {}, 1);
    // A clean refused by its verdict gets the client's own message; a server error gets the Error
    // occured form.
    row("clean, refused by verdict", cleanWorkplaces({1}), u"cleanWorkplaces"_qs,
        result({{u"success"_qs, false}}), {}, 0, proto, u"workplaces not cleaned"_qs);
    row("clean, error", cleanWorkplaces({1}), u"cleanWorkplaces"_qs, rpcError(-32000, u"Busy"_qs), {}, 0,
        -32000, u"Error occured: Busy (-32000)\n"_qs);

    const QJsonArray statuses {
        QJsonObject {{u"creating_token"_qs, u"t1"_qs}, {u"percent"_qs, 50}, {u"workplace_id"_qs, kBigId}}};
    // The id prints with all its digits and without the double: prefix, so it stayed a 64-bit
    // integer.
    row("status", addStatus({u"t1"_qs}), u"getAddWorkplaceStatus"_qs, result({{u"status_list"_qs, statuses}}),
        {u"finished(t1/50/%1)"_qs.arg(kBigId)}, 1);
    row("status missing", addStatus({u"t1"_qs}), u"getAddWorkplaceStatus"_qs, result({}), {u"finished()"_qs},
        1);
    row("status, error without data", addStatus({u"t1"_qs}), u"getAddWorkplaceStatus"_qs,
        rpcError(-32000, u"Busy"_qs), {}, 0, -32000, u"Error occured: Busy (-32000)\n"_qs);

    const QJsonArray data {QJsonObject {{u"wp_id"_qs, kBigId},
                                        {u"wp_login"_qs, u"l"_qs},
                                        {u"wp_password"_qs, u"p"_qs},
                                        {u"wp_cli"_qs, u"c"_qs}}};
    row("data", dataByAdmin({kBigId}), u"getWorkplaceDataByAdmin"_qs, result({{u"wpdata_list"_qs, data}}),
        {u"finished(%1/l/p/c)"_qs.arg(kBigId)}, 1);
    // A wpdata_list that is no array still finishes, with an empty list.
    row("data not a list", dataByAdmin({1}), u"getWorkplaceDataByAdmin"_qs, result({{u"wpdata_list"_qs, 4}}),
        {u"finished()"_qs}, 1);

    // Builds a count answer; an undefined free value leaves workplace_free_count out to test a
    // missing member.
    const auto countAnswer = [](const QJsonValue &total, const QJsonValue &used, const QJsonValue &free) {
        QJsonObject values {{u"workplace_count"_qs, total}, {u"workplace_used_count"_qs, used}};
        if (!free.isUndefined())
            values.insert(u"workplace_free_count"_qs, free);
        return result(values);
    };
    row("counts", counts(), u"getWorkplacesCount"_qs, countAnswer(10, 7, 3), {u"finished(10/7/3)"_qs}, 1);
    // Counts read from numbers or from digit texts alike; a missing member gives the general
    // protocol message, while a non-number or a fraction names the member at fault.
    row("counts as texts", counts(), u"getWorkplacesCount"_qs, countAnswer(u"10"_qs, u"7"_qs, u"3"_qs),
        {u"finished(10/7/3)"_qs}, 1);
    row("counts, one missing", counts(), u"getWorkplacesCount"_qs, countAnswer(10, 7, QJsonValue::Undefined),
        {}, 0, proto, u"jsonrpc proto error"_qs);
    row("counts, not a number", counts(), u"getWorkplacesCount"_qs, countAnswer(u"ten"_qs, 7, 3), {}, 0,
        proto, u"invalid workplace_count"_qs);
    row("counts, a fraction", counts(), u"getWorkplacesCount"_qs, countAnswer(10, 7.5, 3), {}, 0, proto,
        u"invalid workplace_used_count"_qs);
    // The message of the object in the error's data is appended after the newline.
    row("counts, error", counts(), u"getWorkplacesCount"_qs,
        rpcError(-32000, u"Bad"_qs, QJsonArray {QJsonObject {{u"message"_qs, u"detail"_qs}}}), {}, 0, -32000,
        u"Error occured: Bad (-32000)\ndetail"_qs);

    const auto priceAnswer = [](const QJsonValue &value) {
        return result({{u"price"_qs, value}, {u"currency"_qs, u"RUB"_qs}});
    };
    row("price", price(), u"getNewWorkplacesPrice"_qs, priceAnswer(150.5), {u"finished(150.5 RUB)"_qs}, 1);
    // The group comma is removed before parsing, so 1,350.50 reads as 1350.5.
    row("price as text", price(), u"getNewWorkplacesPrice"_qs, priceAnswer(u"1,350.50"_qs),
        {u"finished(1350.5 RUB)"_qs}, 1);
    row("price not a number", price(), u"getNewWorkplacesPrice"_qs, priceAnswer(u"cheap"_qs), {}, 0, proto,
        u"invalid price"_qs);
    // A missing currency is a protocol error even when the price is there.
    row("price without currency", price(), u"getNewWorkplacesPrice"_qs, result({{u"price"_qs, 1}}), {}, 0,
        proto, u"jsonrpc proto error"_qs);

    // The record whose id is 12a is dropped, while the text 12 and the number 3 are kept; names
    // and logins that are absent come out empty.
    const QJsonArray records {QJsonObject {{u"workplace_id"_qs, kBigId},
                                           {u"name"_qs, u"Ann"_qs},
                                           {u"login"_qs, u"ann"_qs},
                                           {u"sip_number"_qs, u"s1"_qs}},
                              QJsonObject {{u"workplace_id"_qs, u"12"_qs}, {u"login"_qs, u"noname"_qs}},
                              QJsonObject {{u"workplace_id"_qs, u"12a"_qs}, {u"name"_qs, u"Bad id"_qs}},
                              QJsonObject {{u"workplace_id"_qs, 3}, {u"name"_qs, u"Bob"_qs}}};
    row("all workplaces", allWorkplaces(), u"getWorkplaceList"_qs, result({{u"records_list"_qs, records}}),
        {u"finished(%1:Ann:ann:;12::noname:;3:Bob::)"_qs.arg(kBigId)}, 1);
}

void tst_WorkplaceAdmin::reads()
{
    QFETCH(QString, method);
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    // The call ends in every case, own error signals included.
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.errors, errorCode == 0 ? 0 : 1);
    if (errorCode != 0) {
        QCOMPARE(outcome.errorCode, errorCode);
        // An empty expected message leaves the message uncompared.
        if (!errorMessage.isEmpty())
            QCOMPARE(outcome.errorMessage, errorMessage);
    }
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
}

// Ids the edit must refuse before sending, covering sign, fraction, empty text and a value past
// qint64.
void tst_WorkplaceAdmin::refusesIdsThatAreNoNumbers_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("letters") << u"abc"_qs;
    QTest::newRow("digits and letters") << u"12a"_qs;
    QTest::newRow("negative") << u"-4"_qs;
    QTest::newRow("fraction") << u"1.5"_qs;
    QTest::newRow("empty") << QString();
    QTest::newRow("beyond 64 bits") << u"99999999999999999999"_qs;
}

void tst_WorkplaceAdmin::refusesIdsThatAreNoNumbers()
{
    QFETCH(QString, id);
    Session session(m_standIn);
    QVERIFY(session.start({{u"editWorkplace"_qs, result({{u"editing_token"_qs, u"e"_qs}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(editWorkplace(id), &outcome, &seen));
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.errorCode, ::JsonRpcApi::ErrorCode::InvalidArgument);
    QCOMPARE(outcome.finished, 0);
    QVERIFY(seen.isEmpty());
    QCOMPARE(m_standIn.bodiesOf(u"editWorkplace"_qs).size(), 0);
}

// The first addWorkplace answer refuses the token with data code TOKEN_INVALID; the client must
// fetch a new token and send the form again, ending in one finished and no error.
void tst_WorkplaceAdmin::refusedTokenIsRenewedForFormMethods()
{
    const QJsonObject tokenInvalid =
        rpcError(-32001, u"Token invalid"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}});
    Session session(m_standIn);
    // Answers given as arrays are meant for successive calls: T1 then T2, and the refusal then
    // success 1.
    QVERIFY(session.start({{u"getToken"_qs, QJsonArray {tokenAnswer(u"T1"_qs), tokenAnswer(u"T2"_qs)}},
                           {u"addWorkplace"_qs, QJsonArray {tokenInvalid, result({{u"success"_qs, 1}})}}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(addWorkplace(), &outcome, &seen));
    QVERIFY(seen.isEmpty());
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(m_standIn.bodiesOf(u"addWorkplace"_qs).size(), 2);
    // Index 1 reads the second body, which must carry the renewed token T2.
    QCOMPARE(session.paramsOf(u"addWorkplace"_qs, 1).value(u"token"_qs).toString(), u"T2"_qs);
}

// Runs the tests without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_WorkplaceAdmin)
#include "tst_workplaceadmin.moc"
