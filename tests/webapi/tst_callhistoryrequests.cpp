// The call-history requests: the period each asks for, worked out in Moscow
// time on full date-times from a given moment; the filter members each sends
// to the stand-in; and the records each reads from a page, with the sign
// that a further page may follow.
#include "callhistoryperiod.h"
#include "callhistoryrequests.h"
#include "errorcodes.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Uses the zone that CallHistoryPeriod itself provides, so the rows and the code under test agree
// on what Moscow is.
QDateTime moscow(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     CallHistoryPeriod::moscowTimeZone());
}

QString describe(const QDateTime &time)
{
    // Shows the wall-clock time with its zone id, for example "2024-03-01 09:05:00 Europe/Moscow",
    // so a row checks both the reading and the zone. An unparsed time shows as "invalid".
    return time.isValid() ? time.toString(u"yyyy-MM-dd hh:mm:ss"_qs) + QLatin1Char(' ')
            + QString::fromLatin1(time.timeZone().id())
                          : u"invalid"_qs;
}

// Writes the eight fields of each item joined by '|' and the items joined by ';'. " more" is
// appended when the reply says a further page may follow.
QString cloudItems(const QList<CloudCallHistoryItemPtr> &items, bool more)
{
    QStringList lines;
    for (const auto &item : items)
        lines << QStringList {item->callType,
                              item->cli,
                              item->cld,
                              QString::number(item->duration),
                              describe(item->timestamp),
                              item->rid,
                              item->id,
                              item->status}
                     .join(QLatin1Char('|'));
    return lines.join(QLatin1Char(';')) + (more ? u" more"_qs : QString());
}

// Writes the nine record fields in the same way. The fields that no member of record() fills come
// out empty, as in kMoscowRecord.
QString recordItems(const QList<RecordsHistoryItemPtr> &items, bool more)
{
    QStringList lines;
    for (const auto &item : items)
        lines << QStringList {item->callType,
                              item->service,
                              item->userName,
                              item->userNumber,
                              item->outName,
                              item->outNumber,
                              QString::number(item->duration),
                              describe(item->startTime),
                              item->recordId}
                     .join(QLatin1Char('|'));
    return lines.join(QLatin1Char(';')) + (more ? u" more"_qs : QString());
}

// The filter is copied into a new shared pointer, so changing the caller's filter later does not
// affect the probe.
Probe cloud(const CallsHistoryFilter &filter = {})
{
    return ProbeOf<GetCallHistoryList, QSharedPointer<CallsHistoryFilter>>::make(
        {line<GetCallHistoryListReply>("finished", &GetCallHistoryListReply::finished, &cloudItems)},
        QSharedPointer<CallsHistoryFilter>::create(filter));
}

// The itl flag is passed straight through to the request.
Probe admin(const RecordsHistoryFilter &filter = {}, bool itl = false)
{
    return ProbeOf<GetCallHistoryListAdmin, QSharedPointer<RecordsHistoryFilter>, bool>::make(
        {line<GetCallHistoryListAdminReply>("finished", &GetCallHistoryListAdminReply::finished,
                                            &recordItems)},
        QSharedPointer<RecordsHistoryFilter>::create(filter), itl);
}

Probe workplace(const RecordsHistoryFilter &filter = {}, bool itl = false)
{
    return ProbeOf<GetCallHistoryListWp, QSharedPointer<RecordsHistoryFilter>, bool>::make(
        {line<GetCallHistoryListWpReply>("finished", &GetCallHistoryListWpReply::finished, &recordItems)},
        QSharedPointer<RecordsHistoryFilter>::create(filter), itl);
}

// Places the records under serviceHistoryRecords in the result object, which is where the replies
// read a page from.
QJsonObject page(const QJsonArray &records)
{
    return result({{u"serviceHistoryRecords"_qs, records}});
}

// The call with these members changed, and those named in without left out.
QJsonObject record(const QJsonObject &changes = {}, const QStringList &without = {})
{
    // The default call has two recordings. The reads rows show that only the first conference id,
    // "rec-1", is used.
    QJsonObject call {{u"direction"_qs, u"out"_qs},
                      {u"service"_qs, u"voice_call"_qs},
                      {u"cli"_qs, u"+74951230101"_qs},
                      {u"cld"_qs, u"+79165550001"_qs},
                      {u"used_quantity"_qs, 42},
                      {u"start_time"_qs, u"2024-03-01 09:05:00"_qs},
                      {u"voice_record"_qs,
                       QJsonArray {QJsonObject {{u"record_h323_conf_id"_qs, u"rec-1"_qs}},
                                   QJsonObject {{u"record_h323_conf_id"_qs, u"rec-2"_qs}}}},
                      {u"call_session_id"_qs, u"call-1"_qs},
                      {u"status"_qs, u"answered"_qs}};
    // A change either overrides a default member or adds a new one.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        call.insert(it.key(), it.value());
    // Leaving members out lets a row test an answer that lacks them entirely.
    for (const QString &key : without)
        call.remove(key);
    return call;
}

// Used to build pages of exactly 99 and 100 records around the page limit.
QJsonArray records(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(record());
    return list;
}

// How record() reads as a cloud call: direction, cli, cld, used_quantity, start_time in Moscow,
// the first recording's id, call_session_id and status.
const QString kMoscowCall =
    u"out|+74951230101|+79165550001|42|2024-03-01 09:05:00 Europe/Moscow|rec-1|call-1|answered"_qs;
// The same call read as a record: the service, the caller under the user number and the called
// party under the outside number, with both names left empty.
const QString kMoscowRecord =
    u"out|voice_call||+74951230101||+79165550001|42|2024-03-01 09:05:00 Europe/Moscow|rec-1"_qs;

} // namespace

class tst_CallHistoryRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cloudPeriod_data();
    void cloudPeriod();
    void recordsPeriod_data();
    void recordsPeriod();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void refusedTokenIsRenewedAndThePageAskedAgain();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_CallHistoryRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    // Every period row depends on Moscow being found in the system's zone database.
    QVERIFY(CallHistoryPeriod::moscowTimeZone().isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

// When a filter date is in another zone, it is moved to Moscow, UTC+3. 21:30 UTC on 1 March
// becomes "2024-03-02 00:30:00", and 08:00 at UTC+1 (07:00 UTC) becomes "2024-03-02 10:00:00".
void tst_CallHistoryRequests::cloudPeriod_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");

    // With no dates, the period starts at midnight 30 days before today, which is 14 February
    // because 2024 is a leap year. It ends at now plus 30 seconds, 12:00:30.
    QTest::newRow("no dates: 30 days back to the server's now")
        << moscow(2024, 3, 15, 12, 0) << QDateTime() << QDateTime() << u"2024-02-14 00:00:00"_qs
        << u"2024-03-15 12:00:30"_qs;
    // 21:59:45 UTC is 00:59:45 on 16 March in Moscow. The start therefore counts back from the
    // 16th to 15 February, and the end is 01:00:15.
    QTest::newRow("now given in UTC")
        << QDateTime(QDate(2024, 3, 15), QTime(21, 59, 45), QTimeZone::utc()) << QDateTime() << QDateTime()
        << u"2024-02-15 00:00:00"_qs << u"2024-03-16 01:00:15"_qs;
    // The server reads Moscow time: a filter's moments of another zone are moved there.
    QTest::newRow("filter dates of another zone")
        << moscow(2024, 3, 15, 12, 0) << QDateTime(QDate(2024, 3, 1), QTime(21, 30), QTimeZone::utc())
        << QDateTime(QDate(2024, 3, 2), QTime(8, 0), QTimeZone(3600)) << u"2024-03-02 00:30:00"_qs
        << u"2024-03-02 10:00:00"_qs;
    QTest::newRow("filter dates in Moscow")
        << moscow(2024, 3, 15, 12, 0) << moscow(2024, 3, 1, 0, 0) << moscow(2024, 3, 10, 23, 59, 59)
        << u"2024-03-01 00:00:00"_qs << u"2024-03-10 23:59:59"_qs;
}

// now is passed in, so the texts do not depend on the clock. The pair holds the from text first
// and the to text second.
void tst_CallHistoryRequests::cloudPeriod()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);
    CallsHistoryFilter filter;
    filter.dateFrom = from;
    filter.dateTo = to;
    const auto period = CallHistoryPeriod::cloudHistory(filter, now);
    QCOMPARE(period.first, expectedFrom);
    QCOMPARE(period.second, expectedTo);
}

void tst_CallHistoryRequests::recordsPeriod_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("itl");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");

    // Without itl, the end lags now by 15 minutes, so 12:00 becomes 11:45:00. With itl, it is now
    // plus 30 seconds, as in the cloud period.
    QTest::newRow("today, lagging billing") << moscow(2024, 3, 15, 12, 0) << QDate() << QDate() << false
                                            << u"2024-02-14 00:00:00"_qs << u"2024-03-15 11:45:00"_qs;
    QTest::newRow("today, the operator's own billing")
        << moscow(2024, 3, 15, 12, 0) << QDate() << QDate() << true << u"2024-02-14 00:00:00"_qs
        << u"2024-03-15 12:00:30"_qs;
    // A last day of today gets the same lagged end as no dates at all.
    QTest::newRow("today named by the filter")
        << moscow(2024, 3, 15, 12, 0) << QDate(2024, 3, 10) << QDate(2024, 3, 15) << false
        << u"2024-03-10 00:00:00"_qs << u"2024-03-15 11:45:00"_qs;
    // A last day before today ends at 23:59:59 of that day, with no lag.
    QTest::newRow("an earlier last day ends at midnight")
        << moscow(2024, 3, 15, 12, 0) << QDate(2024, 3, 1) << QDate(2024, 3, 7) << false
        << u"2024-03-01 00:00:00"_qs << u"2024-03-07 23:59:59"_qs;
    // Just after midnight the lag reaches back into yesterday, not to the end of today.
    QTest::newRow("just after midnight") << moscow(2024, 3, 15, 0, 5) << QDate() << QDate() << false
                                         << u"2024-02-14 00:00:00"_qs << u"2024-03-14 23:50:00"_qs;
    // 00:01 minus 15 minutes is 23:46 on 29 February. The start still counts 30 days back from 1
    // March, which gives 31 January, not from the lagged end.
    QTest::newRow("just after midnight, first of the month")
        << moscow(2024, 3, 1, 0, 1) << QDate() << QDate() << false << u"2024-01-31 00:00:00"_qs
        << u"2024-02-29 23:46:00"_qs;
    // 22:30 UTC is 01:30 on 16 March in Moscow. The end is that plus 30 seconds, and the start
    // counts back from the 16th.
    QTest::newRow("now given in UTC is Moscow's next day")
        << QDateTime(QDate(2024, 3, 15), QTime(22, 30), QTimeZone::utc()) << QDate() << QDate() << true
        << u"2024-02-15 00:00:00"_qs << u"2024-03-16 01:30:30"_qs;
}

void tst_CallHistoryRequests::recordsPeriod()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, itl);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);
    RecordsHistoryFilter filter;
    filter.dateFrom = from;
    filter.dateTo = to;
    const auto period = CallHistoryPeriod::records(filter, itl, now);
    QCOMPARE(period.first, expectedFrom);
    QCOMPARE(period.second, expectedTo);
}

void tst_CallHistoryRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params"); // besides the token and the period

    // Every request sends these three members. The offset is 0 unless the filter sets it.
    const QJsonObject always {
        {u"types"_qs, QJsonArray {u"voice_call"_qs}}, {u"limit"_qs, 100}, {u"offset"_qs, 0}};
    QTest::newRow("cloud, empty filter") << cloud() << u"getCallHistoryListWp"_qs << always;

    CallsHistoryFilter full;
    full.number = u"+79165550001"_qs;
    full.customerNumber = u"+74951230100"_qs;
    full.callType = 2;
    full.statuses = {256, 257};
    full.durationFrom = 0;
    full.durationTo = 60;
    full.offset = 200;
    // The number goes under "numbers" and the customer number under "customer_numbers", each as a
    // one-element array. The statuses go under "status". The call type itself is not sent, and a
    // durationFrom of 0 is still sent.
    QTest::newRow("cloud, every member")
        << cloud(full) << u"getCallHistoryListWp"_qs
        << QJsonObject {{u"types"_qs, QJsonArray {u"voice_call"_qs}},
                        {u"limit"_qs, 100},
                        {u"offset"_qs, 200},
                        {u"numbers"_qs, QJsonArray {u"+79165550001"_qs}},
                        {u"customer_numbers"_qs, QJsonArray {u"+74951230100"_qs}},
                        {u"status"_qs, QJsonArray {256, 257}},
                        {u"duration_from"_qs, 0},
                        {u"duration_to"_qs, 60}};
    // Statuses count only with a call type; no duration and no offset below their bounds.
    CallsHistoryFilter allTypes;
    allTypes.statuses = {256, 257};
    allTypes.durationFrom = -1;
    allTypes.durationTo = 0;
    allTypes.offset = -1;
    // A durationFrom of -1, a durationTo of 0 and an offset of -1 leave out both duration members
    // and even the offset member.
    QTest::newRow("cloud, statuses without a call type")
        << cloud(allTypes) << u"getCallHistoryListWp"_qs
        << QJsonObject {{u"types"_qs, QJsonArray {u"voice_call"_qs}}, {u"limit"_qs, 100}};
    CallsHistoryFilter typeOnly;
    typeOnly.callType = 2;
    // A call type with no statuses sends an empty status array.
    QTest::newRow("cloud, a call type without statuses")
        << cloud(typeOnly) << u"getCallHistoryListWp"_qs
        << QJsonObject {{u"types"_qs, QJsonArray {u"voice_call"_qs}},
                        {u"limit"_qs, 100},
                        {u"offset"_qs, 0},
                        {u"status"_qs, QJsonArray()}};

    RecordsHistoryFilter ofWorkplace;
    ofWorkplace.workplaceId = u"8589934594"_qs;
    ofWorkplace.number = u"+79165550001"_qs;
    QJsonObject withWorkplace = always;
    withWorkplace.insert(u"numbers"_qs, QJsonArray {u"+79165550001"_qs});
    QJsonObject adminParams = withWorkplace;
    adminParams.insert(u"workplace_id"_qs, u"8589934594"_qs);
    // Only the admin request names the workplace. Both requests send the number.
    QTest::newRow("admin names the workplace")
        << admin(ofWorkplace) << u"getCallHistoryListAdmin"_qs << adminParams;
    QTest::newRow("a workplace's records never do")
        << workplace(ofWorkplace) << u"getCallHistoryListWp"_qs << withWorkplace;
}

// The token and the period are removed from the sent params before comparing, because the period
// depends on the current clock. Only the period's form and order are checked.
void tst_CallHistoryRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, page({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QCOMPARE(outcome.finished, 1);
    QJsonObject sent = session.paramsOf(method);
    QCOMPARE(sent.take(u"token"_qs).toString(), u"T1"_qs);
    // A static expression is compiled once for all rows. It accepts only the "yyyy-MM-dd hh:mm:ss"
    // form.
    static const QRegularExpression serverTime(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_qs);
    const QString from = sent.take(u"date_from"_qs).toString();
    const QString to = sent.take(u"date_to"_qs).toString();
    QVERIFY2(serverTime.match(from).hasMatch(), qPrintable(from));
    QVERIFY2(serverTime.match(to).hasMatch(), qPrintable(to));
    // Texts of that fixed width sort the same way as the times they stand for, so a text
    // comparison orders the two bounds.
    QVERIFY(from < to);
    QCOMPARE(sent, params);
}

void tst_CallHistoryRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode"); // 0: the call finishes

    const QString wp = u"getCallHistoryListWp"_qs;
    const QString adminMethod = u"getCallHistoryListAdmin"_qs;
    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int errorCode = 0) {
        QTest::newRow(name) << probe << method << answer << seen << errorCode;
    };

    row("cloud call", cloud(), wp, page({record()}), {u"finished(%1)"_qs.arg(kMoscowCall)});
    row("admin record", admin(), adminMethod, page({record()}), {u"finished(%1)"_qs.arg(kMoscowRecord)});
    row("workplace record", workplace(), wp, page({record()}), {u"finished(%1)"_qs.arg(kMoscowRecord)});

    // A page of exactly 100 records, the limit the requests send, may have a further page and is
    // marked " more". A page of 99 records is the last one.
    const QString full = QStringList(100, kMoscowRecord).join(QLatin1Char(';'));
    row("a full page may have more", admin(), adminMethod, page(records(100)),
        {u"finished(%1 more)"_qs.arg(full)});
    row("a short page is the last", admin(), adminMethod, page(records(99)),
        {u"finished(%1)"_qs.arg(QStringList(99, kMoscowRecord).join(QLatin1Char(';')))});
    // A result with no page, or a page member that is not an array, finishes with no items.
    row("no page", cloud(), wp, result({}), {u"finished()"_qs});
    row("a page of another type", cloud(), wp, result({{u"serviceHistoryRecords"_qs, u"none"_qs}}),
        {u"finished()"_qs});

    const auto withDuration = [](const QJsonValue &duration) {
        return page({record({{u"used_quantity"_qs, duration}})});
    };
    const QString call =
        u"out|+74951230101|+79165550001|%1|2024-03-01 09:05:00 Europe/Moscow|rec-1|call-1|answered"_qs;
    // Only a whole number that fits in the duration is read. 12.5, the text "12" and 4294967296
    // are all read as 0.
    row("duration as a whole number", cloud(), wp, withDuration(12.0),
        {u"finished(%1)"_qs.arg(call.arg(12))});
    row("duration with a fraction", cloud(), wp, withDuration(12.5), {u"finished(%1)"_qs.arg(call.arg(0))});
    row("duration as a text", cloud(), wp, withDuration(u"12"_qs), {u"finished(%1)"_qs.arg(call.arg(0))});
    row("duration beyond 32 bits", cloud(), wp, withDuration(4294967296.0),
        {u"finished(%1)"_qs.arg(call.arg(0))});

    const QString timed = u"out|+74951230101|+79165550001|42|%1|rec-1|call-1|answered"_qs;
    // A start written with a T, or a date that does not exist such as 30 February, leaves the time
    // invalid. The rest of the record is still read.
    row("start with a T", cloud(), wp, page({record({{u"start_time"_qs, u"2024-03-01T09:05:00"_qs}})}),
        {u"finished(%1)"_qs.arg(timed.arg(u"invalid"_qs))});
    row("start that is no time", cloud(), wp, page({record({{u"start_time"_qs, u"2024-02-30 09:05:00"_qs}})}),
        {u"finished(%1)"_qs.arg(timed.arg(u"invalid"_qs))});
    // Moscow time, whatever the day of the system's own clock changes.
    row("start on a day clocks change elsewhere", cloud(), wp,
        page({record({{u"start_time"_qs, u"2024-03-31 02:30:00"_qs}})}),
        {u"finished(%1)"_qs.arg(timed.arg(u"2024-03-31 02:30:00 Europe/Moscow"_qs))});

    // An empty or missing voice_record leaves the recording id empty.
    const QString unrecorded =
        u"out|+74951230101|+79165550001|42|2024-03-01 09:05:00 Europe/Moscow||call-1|answered"_qs;
    row("no recordings", cloud(), wp, page({record({{u"voice_record"_qs, QJsonArray()}})}),
        {u"finished(%1)"_qs.arg(unrecorded)});
    row("recordings not given", cloud(), wp, page({record({}, {u"voice_record"_qs})}),
        {u"finished(%1)"_qs.arg(unrecorded)});
    // An element that is not an object still yields one item, with every field empty, a duration
    // of 0 and an invalid time.
    row("an element that is no object", cloud(), wp, page({7}), {u"finished(|||0|invalid|||)"_qs});

    // A refusal gives the server's code and no finished line. A page that is not JSON gives
    // ErrorCode::InvalidJson.
    row("refused", admin(), adminMethod, rpcError(-32000, u"Access denied"_qs), {}, -32000);
    row("no JSON", cloud(), wp, QJsonObject {{u"body"_qs, u"<html/>"_qs}}, {},
        ::JsonRpcApi::ErrorCode::InvalidJson);
}

// The probe, method and answer reach the session through runRow from the current data row.
// verifyOneOutcome then checks that exactly one finish or one error happened, with the expected
// code.
void tst_CallHistoryRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, errorCode);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    verifyOneOutcome(outcome, errorCode);
}

void tst_CallHistoryRequests::refusedTokenIsRenewedAndThePageAskedAgain()
{
    Session session(m_standIn);
    const QJsonObject refused =
        rpcError(-32001, u"Token is invalid"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}});
    QVERIFY(session.start({{u"getCallHistoryListWp"_qs, QJsonArray {refused, page({record()})}}}));
    Outcome outcome;
    QStringList seen;
    // The caller sees only the page. No error is recorded, even though the first post was refused.
    QVERIFY(session.run(cloud(), &outcome, &seen));
    QCOMPARE(seen, QStringList {u"finished(%1)"_qs.arg(kMoscowCall)});
    QCOMPARE(outcome.errors, 0);
    // Two list posts and two token requests are expected: the first token, and the one renewed
    // after the refusal.
    QCOMPARE(m_standIn.bodiesOf(u"getCallHistoryListWp"_qs).size(), 2);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 2);
}

QTEST_GUILESS_MAIN(tst_CallHistoryRequests)
#include "tst_callhistoryrequests.moc"
