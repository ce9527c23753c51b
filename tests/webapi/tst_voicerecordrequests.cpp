// The call-recording requests against the operator stand-in: the download
// address of a recording, the recording service's state, the replies to a
// change of the service, and the reader of "invalid params" errors.
#include "errorcodes.h"
#include "fielderrors.h"
#include "voicerecordrequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// No request of the client changes the service; methods of the tests reach its replies.
template<typename Reply> class ServiceChange : public SecureRequestBase<Reply, false>
{
public:
    QString methodName() const override { return QStringLiteral("probeServiceChange"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

Probe recording(const QString &id = u"rec-1"_qs)
{
    return ProbeOf<GetVoiceRecordItem, QString>::make(
        {line<GetVoiceRecordItemReply>("finished", &GetVoiceRecordItemReply::finished,
                                       [](const QUrl &url) { return url.toString(); })},
        id);
}

// Each finished signal shows as active,blocked,deletion: the bools print as 1 or 0 through the
// integer overload of arg, and the deletion as seconds since the epoch, or none when the reply's
// time is invalid.
Probe serviceStatus()
{
    return ProbeOf<GetVoiceRecordServiceStatus>::make({line<GetVoiceRecordServiceStatusReply>(
        "finished", &GetVoiceRecordServiceStatusReply::finished,
        [](bool active, bool blocked, const QDateTime &deletion) {
            // The !local suffix appears only for a time not in local time, so every expected row
            // without it also checks that the reply hands over local times.
            return u"%1,%2,%3"_qs.arg(active).arg(blocked).arg(
                deletion.isValid() ? QString::number(deletion.toSecsSinceEpoch())
                        + (deletion.timeSpec() == Qt::LocalTime ? QString() : u"!local"_qs)
                                   : u"none"_qs);
        })});
}

// Probe with no signal lines: a change row is judged only by the counts of finished and error in
// Outcome, so its expected seen list is always empty.
template<typename Reply> Probe serviceChange()
{
    return ProbeOf<ServiceChange<Reply>>::make({});
}

// Wraps the status object as result.status; the empty object that sends() passes leaves every
// status member absent.
QJsonObject statusAnswer(const QJsonObject &status)
{
    return result({{u"status"_qs, status}});
}

// Builds one entry of an error's data list; an undefined argument leaves that key out, which is
// how a row builds an entry without its attribute.
QJsonObject field(const QJsonValue &attribute, const QJsonValue &code)
{
    QJsonObject entry;
    if (!attribute.isUndefined())
        entry.insert(u"attribute"_qs, attribute);
    if (!code.isUndefined())
        entry.insert(u"code"_qs, code);
    return entry;
}

using Fields = QMap<QString, QString>;

} // namespace

class tst_VoiceRecordRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends();
    void reads_data();
    void reads();
    void invalidParamsAreRead_data();
    void invalidParamsAreRead();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_VoiceRecordRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_VoiceRecordRequests::sends()
{
    Session session(m_standIn);
    QVERIFY(
        session.start({{u"getVoiceRecordItem"_qs, result({{u"uri"_qs, QJsonArray {u"https://r.test/1"_qs}}})},
                       {u"getVoiceRecordServiceStatus"_qs, statusAnswer({})}}));
    Outcome first;
    Outcome second;
    QStringList seen;
    QVERIFY(session.run(recording(u"rec 7/2"_qs), &first, &seen));
    QVERIFY(session.run(serviceStatus(), &second, &seen));
    // The sum of 2 expects one finished per call, with no call ending in an error.
    QCOMPARE(first.finished + second.finished, 2);
    QCOMPARE(session.paramsOf(u"getVoiceRecordItem"_qs),
             (QJsonObject {{u"voice_record_id"_qs, u"rec 7/2"_qs}, {u"token"_qs, u"T1"_qs}}));
    QCOMPARE(session.paramsOf(u"getVoiceRecordServiceStatus"_qs), (QJsonObject {{u"token"_qs, u"T1"_qs}}));
}

void tst_VoiceRecordRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errorCode"); // 0: no error
    QTest::addColumn<QString>("errorMessage");

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int errorCode = 0,
                        const QString &errorMessage = {}) {
        // The finished count follows from errorCode: a row without an error expects one finished,
        // a row with an error expects none.
        QTest::newRow(name) << probe << method << answer << seen << (errorCode == 0 ? 1 : 0) << errorCode
                            << errorMessage;
    };
    // The client's own code for a reply that arrives but cannot be read.
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    const QString item = u"getVoiceRecordItem"_qs;
    const QString status = u"getVoiceRecordServiceStatus"_qs;
    const QString change = u"probeServiceChange"_qs;
    const QString noUris = u"Result contains no URIs"_qs;

    row("the first address", recording(), item,
        result(
            {{u"uri"_qs, QJsonArray {u"https://records.test/a b.mp3?s=1"_qs, u"https://records.test/2"_qs}}}),
        {u"finished(https://records.test/a b.mp3?s=1)"_qs});
    // An empty list, a missing uri and a single string all end in the same protocol error; only a
    // non-empty JSON array counts as addresses.
    row("no address", recording(), item, result({{u"uri"_qs, QJsonArray()}}), {}, proto, noUris);
    row("addresses not given", recording(), item, result({}), {}, proto, noUris);
    row("one address as a text", recording(), item, result({{u"uri"_qs, u"https://records.test/1"_qs}}), {},
        proto, noUris);
    // A non-text element still finishes, with an empty URL, instead of failing.
    row("an address that is no text", recording(), item, result({{u"uri"_qs, QJsonArray {5}}}),
        {u"finished()"_qs});
    // A server error keeps its code, and its message is built as Error occured: message (code)
    // with a trailing newline.
    row("record refused", recording(), item, rpcError(-32000, u"Record not found"_qs), {}, -32000,
        u"Error occured: Record not found (-32000)\n"_qs);

    row("active", serviceStatus(), status,
        statusAnswer(
            {{u"isActive"_qs, true}, {u"isBlocked"_qs, false}, {u"deleteTimestamp"_qs, QJsonValue::Null}}),
        {u"finished(1,0,none)"_qs});
    row("blocked, to be deleted", serviceStatus(), status,
        statusAnswer({{u"isActive"_qs, false}, {u"isBlocked"_qs, true}, {u"deleteTimestamp"_qs, 1767225600}}),
        {u"finished(0,1,1767225600)"_qs});
    // Flags given as numbers read as false, so only JSON booleans set them; a missing
    // deleteTimestamp reads as no deletion.
    row("flags as numbers", serviceStatus(), status,
        statusAnswer({{u"isActive"_qs, 1}, {u"isBlocked"_qs, 1}}), {u"finished(0,0,none)"_qs});
    // A zero deleteTimestamp is a valid time at the epoch, not none; a fraction and a text both
    // end at 0 too.
    row("deletion at the epoch", serviceStatus(), status, statusAnswer({{u"deleteTimestamp"_qs, 0}}),
        {u"finished(0,0,0)"_qs});
    row("deletion with a fraction", serviceStatus(), status, statusAnswer({{u"deleteTimestamp"_qs, 12.5}}),
        {u"finished(0,0,0)"_qs});
    row("deletion as a text", serviceStatus(), status,
        statusAnswer({{u"deleteTimestamp"_qs, u"1767225600"_qs}}), {u"finished(0,0,0)"_qs});
    // A result without status still finishes, both flags false and no deletion.
    row("no status", serviceStatus(), status, result({}), {u"finished(0,0,none)"_qs});

    // success as true or 1 confirms the change; a text "1" or a missing success is a protocol
    // error with an empty message.
    row("change confirmed", serviceChange<AddVoiceRecordServiceReply>(), change,
        result({{u"success"_qs, true}}), {});
    row("change confirmed by 1", serviceChange<DeleteVoiceRecordServiceReply>(), change,
        result({{u"success"_qs, 1}}), {});
    row("change with a text verdict", serviceChange<RestoreVoiceRecordServiceReply>(), change,
        result({{u"success"_qs, u"1"_qs}}), {}, proto, QString());
    row("change without a verdict", serviceChange<AddVoiceRecordServiceReply>(), change, result({}), {},
        proto, QString());
    // For a refusal the message is the error's data when that data is a text; data of another type
    // leaves the message empty.
    row("change refused: the server's data", serviceChange<DeleteVoiceRecordServiceReply>(), change,
        rpcError(-32010, u"Refused"_qs, u"Service is blocked"_qs), {}, -32010, u"Service is blocked"_qs);
    row("change refused, data of another type", serviceChange<RestoreVoiceRecordServiceReply>(), change,
        rpcError(-32010, u"Refused"_qs, QJsonObject {{u"reason"_qs, u"x"_qs}}), {}, -32010, QString());
}

// runRow gets no probe, method or answer from here; it takes them from the current data row.
void tst_VoiceRecordRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.finished, finished);
    // An error row expects exactly one error signal, any other row none.
    QCOMPARE(outcome.errors, errorCode == 0 ? 0 : 1);
    if (errorCode != 0) {
        QCOMPARE(outcome.errorCode, errorCode);
        QCOMPARE(outcome.errorMessage, errorMessage);
    }
}

// Rows for parseJsonError alone, without the network: each gives an error object, the code it
// should yield and the expected field map.
void tst_VoiceRecordRequests::invalidParamsAreRead_data()
{
    QTest::addColumn<QJsonObject>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<Fields>("fields");

    // Every object carries the message Invalid params and the given data; an undefined code leaves
    // the code key out.
    const auto error = [](const QJsonValue &code, const QJsonValue &data) {
        QJsonObject object {{u"message"_qs, u"Invalid params"_qs}, {u"data"_qs, data}};
        if (!code.isUndefined())
            object.insert(u"code"_qs, code);
        return object;
    };
    QTest::newRow("two fields") << error(
        -32602, QJsonArray {field(u"login"_qs, u"EXISTS"_qs), field(u"phone"_qs, u"INVALID"_qs)})
                                << -32602
                                << Fields {{u"login"_qs, u"EXISTS"_qs}, {u"phone"_qs, u"INVALID"_qs}};
    // The expected map keeps only the later reason for the repeated login attribute.
    QTest::newRow("a field named twice keeps the later reason")
        << error(-32602, QJsonArray {field(u"login"_qs, u"EXISTS"_qs), field(u"login"_qs, u"TOO_SHORT"_qs)})
        << -32602 << Fields {{u"login"_qs, u"TOO_SHORT"_qs}};
    // An entry without an attribute and an array element that is not an object, the number 3, add
    // nothing.
    QTest::newRow("an entry without its field adds nothing")
        << error(-32602, QJsonArray {field(QJsonValue::Undefined, u"EXISTS"_qs), 3}) << -32602 << Fields();
    // A reason that is not text still names its field, with an empty reason.
    QTest::newRow("a reason that is no text")
        << error(-32602, QJsonArray {field(u"login"_qs, 17)}) << -32602 << Fields {{u"login"_qs, QString()}};
    // Fields are read only under -32602; with -32600 the code is returned and the map stays empty.
    QTest::newRow("another code names no fields")
        << error(-32600, QJsonArray {field(u"login"_qs, u"EXISTS"_qs)}) << -32600 << Fields();
    QTest::newRow("data of another type")
        << error(-32602, QJsonObject {{u"attribute"_qs, u"login"_qs}}) << -32602 << Fields();
    // Without a numeric code the code reads as 0 and no fields are read, even when the code is
    // -32602 written as text.
    QTest::newRow("no code") << error(QJsonValue::Undefined, QJsonArray {field(u"login"_qs, u"EXISTS"_qs)})
                             << 0 << Fields();
    QTest::newRow("a code that is no number") << error(u"-32602"_qs, QJsonArray()) << 0 << Fields();
}

void tst_VoiceRecordRequests::invalidParamsAreRead()
{
    QFETCH(QJsonObject, error);
    QFETCH(int, code);
    QFETCH(Fields, fields);
    // parseJsonError returns a pair, unpacked here as the code first and then the field map.
    const auto [readCode, readFields] = parseJsonError(error);
    QCOMPARE(readCode, code);
    QCOMPARE(readFields, fields);
}

// Runs the tests without a GUI application; the .moc include below is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_VoiceRecordRequests)
#include "tst_voicerecordrequests.moc"
