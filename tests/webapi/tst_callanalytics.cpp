// The call-statistics requests against the operator stand-in: the range and
// the filters each sends to the statistics path, and the report handed on.
#include "callanalyticsrequests.h"
#include "errorcodes.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

using Numbers = QList<QString>;

// The bound of a local day as the server reads times: Moscow wall-clock time.
QString serverBound(const QDate &day, bool end)
{
    // startOfDay and endOfDay give local 00:00:00 and 23:59:59.999. These are moved to Moscow and
    // written to the second, which drops the milliseconds. With the UTC zone pinned in main, 1
    // March starts at "2024-03-01 03:00:00" and 31 March ends at "2024-04-01 02:59:59".
    const QDateTime local = end ? day.endOfDay() : day.startOfDay();
    return local.toTimeZone(QTimeZone("Europe/Moscow")).toString(u"yyyy-MM-dd hh:mm:ss"_qs);
}

// The date_from and date_to pair that a request for these local days is expected to send.
QJsonObject days(const QDate &from, const QDate &to)
{
    return {{u"date_from"_qs, serverBound(from, false)}, {u"date_to"_qs, serverBound(to, true)}};
}

// The finished line records the report through compact(), so a row compares the whole report as
// one text.
Probe admin(const QDate &from, const QDate &to, const QString &workplaceId = {}, const Numbers &numbers = {},
            bool countDeleted = false)
{
    // The template arguments follow the request's constructor: first day, last day, workplace id,
    // numbers, countDeleted.
    return ProbeOf<GetAdminCallAnalytics, QDate, QDate, QString, Numbers, bool>::make(
        {line<GetAdminCallAnalyticsReply>("finished", &GetAdminCallAnalyticsReply::finished,
                                          [](const QJsonObject &report) { return compact(report); })},
        from, to, workplaceId, numbers, countDeleted);
}

// This takes the same arguments as admin(), but the sends rows show that the workplace id and
// numbers given here are not sent.
Probe workplace(const QDate &from, const QDate &to, const QString &workplaceId = {},
                const Numbers &numbers = {}, bool countDeleted = false)
{
    return ProbeOf<GetWorkplaceCallAnalytics, QDate, QDate, QString, Numbers, bool>::make(
        {line<GetWorkplaceCallAnalyticsReply>("finished", &GetWorkplaceCallAnalyticsReply::finished,
                                              [](const QJsonObject &report) { return compact(report); })},
        from, to, workplaceId, numbers, countDeleted);
}

} // namespace

class tst_CallAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void refusesAWorkplaceIdThatIsNoNumber();
    void dayBoundsAreWrittenInMoscowTime();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_CallAnalytics::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_CallAnalytics::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    const QDate march1(2024, 3, 1);
    const QDate march31(2024, 3, 31);
    // Local days: in a zone other than Moscow's the texts move by the difference.
    const QJsonObject march = days(march1, march31);
    const QDate today = QDate::currentDate();
    // (1 << 53) + 1 is 9007199254740993, which a double cannot hold exactly. The expected params
    // keep it as text, so the id must reach the server unchanged.
    const QString bigId = QString::number((qint64(1) << 53) + 1);

    QTest::newRow("admin, the whole company")
        << admin(march1, march31) << u"getAdminCallAnalytics"_qs << march;
    // Null dates on both sides are sent as today's local day for both bounds.
    QTest::newRow("admin, null days are today")
        << admin(QDate(), QDate()) << u"getAdminCallAnalytics"_qs << days(today, today);
    QJsonObject narrowed = march;
    narrowed.insert(u"workplace_id"_qs, bigId);
    narrowed.insert(u"customer_number"_qs, QJsonArray {u"+74951230100"_qs, u"+78005550000"_qs});
    // count_deleted appears only when it is true. The rows built on march alone carry no such
    // member.
    narrowed.insert(u"count_deleted"_qs, true);
    QTest::newRow("admin, one workplace and numbers")
        << admin(march1, march31, bigId, {u"+74951230100"_qs, u"+78005550000"_qs}, true)
        << u"getAdminCallAnalytics"_qs << narrowed;
    QJsonObject counted = march;
    counted.insert(u"count_deleted"_qs, true);
    // The workplace request drops the id and the numbers but keeps count_deleted.
    QTest::newRow("workplace drops id and numbers")
        << workplace(march1, march31, bigId, {u"+74951230100"_qs}, true) << u"getWorkplaceCallAnalytics"_qs
        << counted;
    QTest::newRow("workplace") << workplace(march1, march31) << u"getWorkplaceCallAnalytics"_qs << march;
}

void tst_CallAnalytics::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), u"/api/phone/stats"_qs);
    QJsonObject expected = params;
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

void tst_CallAnalytics::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorMessage");

    const QDate day(2024, 3, 1);
    // The workplace id inside the report is text longer than a double holds exactly. The row
    // checks that it is handed on unchanged.
    const QJsonObject report {
        {u"counts"_qs, QJsonObject {{u"outgoing"_qs, 4}, {u"total_call_time"_qs, 300}}},
        {u"wp_stats"_qs,
         QJsonObject {{u"0"_qs, QJsonObject {{u"workplace_id"_qs, u"9007199254740993"_qs}}}}}};
    QTest::newRow("admin report") << admin(day, day) << u"getAdminCallAnalytics"_qs << result(report)
                                  << QStringList {u"finished(%1)"_qs.arg(compact(report))} << 0 << QString();
    QTest::newRow("empty report is a report")
        << workplace(day, day) << u"getWorkplaceCallAnalytics"_qs << result({})
        << QStringList {u"finished({})"_qs} << 0 << QString();
    // The message is built as "Error occured: <message> (<code>)", then a newline, then the
    // message of each object in the error's data.
    QTest::newRow("error with data") << admin(day, day) << u"getAdminCallAnalytics"_qs
                                     << rpcError(
                                            -32000, u"Range too long"_qs,
                                            QJsonArray {QJsonObject {{u"message"_qs, u"max 93 days"_qs}}})
                                     << QStringList() << -32000
                                     << u"Error occured: Range too long (-32000)\nmax 93 days"_qs;
    // Without data the message still ends in the newline.
    QTest::newRow("error without data")
        << workplace(day, day) << u"getWorkplaceCallAnalytics"_qs << rpcError(-32000, u"Busy"_qs)
        << QStringList() << -32000 << u"Error occured: Busy (-32000)\n"_qs;
    // A result that is an array instead of an object ends in ErrorCode::ProtocolError with the
    // base's message, and nothing is seen on finished.
    QTest::newRow("result not an object")
        << admin(day, day) << u"getAdminCallAnalytics"_qs << QJsonObject {{u"result"_qs, QJsonArray()}}
        << QStringList() << ::JsonRpcApi::ErrorCode::ProtocolError
        << u"Unexpected result. Override handler for JSON array in Reply subclass."_qs;
}

// verifyOneOutcome checks that exactly the expected outcome happened. The early return keeps a
// single failure from being reported again as a post count.
void tst_CallAnalytics::reads()
{
    QFETCH(QString, method);
    QFETCH(QStringList, seen);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    verifyOneOutcome(outcome, errorCode, errorMessage);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
}

void tst_CallAnalytics::refusesAWorkplaceIdThatIsNoNumber()
{
    Session session(m_standIn);
    QVERIFY(session.start({{u"getAdminCallAnalytics"_qs, result({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(admin(QDate(2024, 3, 1), QDate(2024, 3, 2), u"12a"_qs), &outcome, &seen));
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.errorCode, ::JsonRpcApi::ErrorCode::InvalidArgument);
    QCOMPARE(m_standIn.bodiesOf(u"getAdminCallAnalytics"_qs).size(), 0);
}

void tst_CallAnalytics::dayBoundsAreWrittenInMoscowTime()
{
    const QDate first(2024, 3, 1);
    const QDate last(2024, 3, 31);
    // The zone main() pins.
    QCOMPARE(first.startOfDay().offsetFromUtc(), 0);
    QCOMPARE(last.endOfDay().offsetFromUtc(), 0);
    const QJsonObject params = GetWorkplaceCallAnalytics(first, last, {}, {}, false).paramsJson();
    // A UTC day runs from 03:00 Moscow time to 02:59:59 the next Moscow day.
    QCOMPARE(params.value(u"date_from"_qs).toString(), u"2024-03-01 03:00:00"_qs);
    QCOMPARE(params.value(u"date_to"_qs).toString(), u"2024-04-01 02:59:59"_qs);
}

// A hand-written main instead of QTEST_GUILESS_MAIN, so that TZ can be set before QCoreApplication
// exists.
int main(int argc, char *argv[])
{
    // The local zone is the test's, not the machine's: UTC, set before Qt
    // first reads it.
    qputenv("TZ", "UTC");
    QCoreApplication application(argc, argv);
    tst_CallAnalytics test;
    // Records this source's directory so that QFINDTESTDATA can find test data files.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_callanalytics.moc"
