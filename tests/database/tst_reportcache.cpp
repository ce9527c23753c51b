// The cache of call-statistics reports in the database file, through its
// commands on the database thread, aged through the loader's clock.
#include "databasepath.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databasethreadtestsupport.h"
#include "dbc_reportscacheloader.h"
#include "dbc_reportscachesaver.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>

using namespace DatabaseThreadTestSupport;
using Type = Model::Accounts::Base::Type;

namespace {

constexpr Type kAdmin = Model::Accounts::Base::USER_TYPE_ADMIN;
constexpr Type kUser = Model::Accounts::Base::USER_TYPE_USER;

// Builds the smallest report that tells saves apart by one number: report(7) is
// {"counts":{"outgoing":7}}. Tests save report(n) and compare what loads against report(n), so a
// wrong row shows up as a wrong n.
QJsonObject report(int outgoing)
{
    return QJsonObject {{QStringLiteral("counts"), QJsonObject {{QStringLiteral("outgoing"), outgoing}}}};
}

// Posts a saver command to the database thread and returns without waiting for it. Callers call
// settle() before they read rows through an inspection connection.
void save(const QString &workplaceId, Type type, AnalyticsFilterData::Range range, const QJsonObject &value)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_ReportsCacheSaver(workplaceId, type, range, value));
}

// Holds what one load saw. answers counts the loaded signals, so a test can require exactly one.
// report and updated stay empty and null when no answer came. thread records where the slot ran.
struct Loaded
{
    int answers = 0;
    QJsonObject report;
    QDateTime updated;
    QThread *thread = nullptr;
};

// Connects the loader's loaded signal to a receiver on this thread, posts the loader, waits with
// settle(), then pumps events once so the queued answer is delivered. An empty clock is passed on
// unless a caller gives one.
Loaded load(const QString &workplaceId, Type type, AnalyticsFilterData::Range range,
            DBC_ReportsCacheLoader::UtcClock clock = {})
{
    Loaded result;
    // The receiver lives in the test thread, so the lambda runs here through a queued connection.
    // Its destruction at return removes the connection, so a late answer cannot write into the
    // returned-from result.
    QObject receiver;
    auto *loader = new DBC_ReportsCacheLoader(workplaceId, type, range, std::move(clock));
    QObject::connect(loader, &DBC_ReportsCacheLoader::loaded, &receiver,
                     [&result](const QJsonObject &value, const QDateTime &updated) {
                         ++result.answers;
                         result.report = value;
                         result.updated = updated;
                         result.thread = QThread::currentThread();
                     });
    DatabaseThreadService::instanceExecuteCommand(loader);
    // The loader must have run on the database thread before events are pumped. Otherwise its
    // answer would not be queued yet and answers would read 0.
    settle();
    QCoreApplication::processEvents(); // the loader's own queued answer
    return result;
}

} // namespace

class TestReportCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void savedReportComesBackWithItsTimeInUtc();
    void ageDecidesWhetherAReportIsServed_data();
    void ageDecidesWhetherAReportIsServed();
    void outdatedReportGoesForEveryAccountTypeOfItsWorkplaceAndRange();
    void everyWorkplaceIdTextHasItsOwnReport();
    void laterSaveReplacesTheReportOfItsKey();
    void unusableRowsAnswerEmpty();
    void missingTableStillAnswersOnce();

private:
    // The report the key holds now, aged secondsAfterSave after its storing.
    Loaded loadAged(const QString &workplaceId, Type type, AnalyticsFilterData::Range range,
                    qint64 secondsAfterSave);
    // Counts rows through a separate connection to the file, independent of the database thread.
    // It reflects posted saves only after settle().
    int rows() const { return InspectionConnection(m_path).count(QStringLiteral("reports_cache")); }

    // The database file's path, taken once in initTestCase. cleanup deletes that file, so each
    // test starts without one.
    QString m_path;
};

void TestReportCache::initTestCase()
{
    // The path comes from the home folder, and cleanup deletes files there, so the test refuses to
    // run unless that home is isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestReportCache::cleanup()
{
    // The service is released before the file is removed, so the next test starts with neither.
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

Loaded TestReportCache::loadAged(const QString &workplaceId, Type type, AnalyticsFilterData::Range range,
                                 qint64 secondsAfterSave)
{
    // Reads the row's updated text exactly as stored. Only numeric ids find their row here,
    // because the id is bound through toLongLong, matching the integer key that numeric ids keep.
    const QString stored =
        InspectionConnection(m_path)
            .scalar(QStringLiteral(
                        "select updated from reports_cache where workplace_id = ? and account_type = ? "
                        "and range_id = ?"),
                    {workplaceId.toLongLong(), int(type), int(range)})
            .toString();
    // fromString gives a local-time value. The next line keeps its date and time fields but marks
    // them UTC instead of converting them. Stored 12:00:00 stays 12:00:00 UTC, so with
    // secondsAfterSave 301 the clock reads 12:05:01.
    const QDateTime read = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime storedUtc(read.date(), read.time(), Qt::UTC);
    // A missing row only logs here. The clock then returns an invalid time, and the test's
    // comparisons report the failure.
    if (!storedUtc.isValid())
        qWarning() << "no stored time for" << workplaceId << stored;
    return load(workplaceId, type, range,
                [storedUtc, secondsAfterSave] { return storedUtc.addSecs(secondsAfterSave); });
}

void TestReportCache::savedReportComesBackWithItsTimeInUtc()
{
    // Taken before the save. The stored time has whole seconds, so a save at 10:00:00.700 is
    // stored as 10:00:00, earlier than this value. Hence the one-second slack below.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    save(QStringLiteral("42"), kUser, AnalyticsFilterData::ThisWeek, report(7));
    const Loaded loaded = load(QStringLiteral("42"), kUser, AnalyticsFilterData::ThisWeek);
    QCOMPARE(loaded.answers, 1);
    // The answer must arrive on the main thread, not on the database thread that ran the loader.
    QCOMPARE(loaded.thread, QCoreApplication::instance()->thread());
    QCOMPARE(loaded.report, report(7));
    QCOMPARE(loaded.updated.timeSpec(), Qt::UTC);
    // Whole seconds, stamped by the database's clock while the save ran.
    QCOMPARE(loaded.updated.time().msec(), 0);
    QVERIFY(loaded.updated > before.addSecs(-1));
    QVERIFY(loaded.updated <= QDateTime::currentDateTimeUtc());

    // Another range, account type or workplace is another key.
    QVERIFY(load(QStringLiteral("42"), kUser, AnalyticsFilterData::Today).report.isEmpty());
    QVERIFY(load(QStringLiteral("42"), kAdmin, AnalyticsFilterData::ThisWeek).report.isEmpty());
    QVERIFY(load(QStringLiteral("43"), kUser, AnalyticsFilterData::ThisWeek).report.isEmpty());
}

void TestReportCache::ageDecidesWhetherAReportIsServed_data()
{
    QTest::addColumn<qint64>("secondsAfterSave");
    QTest::addColumn<bool>("served");
    // These rows bracket the limit: a report aged 300 s is still served, one aged 301 s is not.
    QTest::newRow("at once") << qint64(0) << true;
    QTest::newRow("at 300 s") << qint64(300) << true;
    QTest::newRow("at 301 s") << qint64(301) << false;
    QTest::newRow("a day later") << qint64(86400) << false;
    // The clock was set back: the report's age cannot be known.
    QTest::newRow("stored a second in the future") << qint64(-1) << false;
    QTest::newRow("stored an hour in the future") << qint64(-3600) << false;
}

void TestReportCache::ageDecidesWhetherAReportIsServed()
{
    QFETCH(qint64, secondsAfterSave);
    QFETCH(bool, served);
    save(QStringLiteral("42"), kUser, AnalyticsFilterData::Today, report(3));
    // loadAged reads the stored time straight from the file, so the save must have finished first.
    QVERIFY(settle());
    const Loaded loaded = loadAged(QStringLiteral("42"), kUser, AnalyticsFilterData::Today, secondsAfterSave);
    QCOMPARE(loaded.answers, 1);
    QCOMPARE(loaded.report, served ? report(3) : QJsonObject());
    // Only a served report comes with a time. An unserved one gives a null time.
    QCOMPARE(loaded.updated.isNull(), !served);
    // An outdated report is gone; a served one stays for the next look.
    QCOMPARE(rows(), served ? 1 : 0);
}

void TestReportCache::outdatedReportGoesForEveryAccountTypeOfItsWorkplaceAndRange()
{
    save(QStringLiteral("5"), kAdmin, AnalyticsFilterData::LastMonth, report(1));
    save(QStringLiteral("5"), kUser, AnalyticsFilterData::LastMonth, report(2));
    save(QStringLiteral("5"), kUser, AnalyticsFilterData::ThisMonth, report(3));
    save(QStringLiteral("6"), kAdmin, AnalyticsFilterData::LastMonth, report(4));
    QVERIFY(settle());
    QCOMPARE(rows(), 4);
    // Aging out the admin row of workplace 5, LastMonth also deletes the user row of that
    // workplace and range: 4 rows become 2. The ThisMonth row and workplace 6 are left untouched.
    QVERIFY(loadAged(QStringLiteral("5"), kAdmin, AnalyticsFilterData::LastMonth, 301).report.isEmpty());
    QCOMPARE(rows(), 2);
    QCOMPARE(load(QStringLiteral("5"), kUser, AnalyticsFilterData::ThisMonth).report, report(3));
    QCOMPARE(load(QStringLiteral("6"), kAdmin, AnalyticsFilterData::LastMonth).report, report(4));
}

void TestReportCache::everyWorkplaceIdTextHasItsOwnReport()
{
    // Non-numeric, null, numeric-looking and extreme ids are all used. Each saves report(n) under
    // its index, so colliding keys such as "1e3" and "1000", or "abc" and "abd", would load the
    // wrong n.
    const QStringList ids {
        QStringLiteral("abc"),  QStringLiteral("abd"), QString(),
        QStringLiteral("0"),    QStringLiteral("12"),  QStringLiteral("1e3"),
        QStringLiteral("1000"), QStringLiteral("-12"), QStringLiteral("9223372036854775807")};
    for (int n = 0; n < ids.size(); ++n)
        save(ids.at(n), kUser, AnalyticsFilterData::Yesterday, report(n));
    QVERIFY(settle());
    QCOMPARE(rows(), ids.size());
    for (int n = 0; n < ids.size(); ++n)
        QCOMPARE(load(ids.at(n), kUser, AnalyticsFilterData::Yesterday).report, report(n));

    // Numeric ids keep their integer key.
    InspectionConnection inspect(m_path);
    // report(4) was saved for ids[4], "12". The text match finds that row, and its key must have
    // SQLite type integer.
    QCOMPARE(inspect
                 .scalar(QStringLiteral("select typeof(workplace_id) from reports_cache where report_data "
                                        "like '%\"outgoing\": 4%'"))
                 .toString(),
             QStringLiteral("integer"));
    // Only one row equals the integer 12, so "-12", "1000" or text ids do not match it.
    QCOMPARE(
        inspect.scalar(QStringLiteral("select count(*) from reports_cache where workplace_id = 12")).toInt(),
        1);
}

void TestReportCache::laterSaveReplacesTheReportOfItsKey()
{
    save(QStringLiteral("42"), kAdmin, AnalyticsFilterData::LastWeek, report(1));
    save(QStringLiteral("42"), kAdmin, AnalyticsFilterData::LastWeek, report(2));
    QVERIFY(settle());
    // The second save of the same key replaces the first rather than adding a row, and the later
    // report is the one served.
    QCOMPARE(rows(), 1);
    QCOMPARE(load(QStringLiteral("42"), kAdmin, AnalyticsFilterData::LastWeek).report, report(2));
}

void TestReportCache::unusableRowsAnswerEmpty()
{
    // A saved empty report is stored, and read as no report.
    save(QStringLiteral("1"), kUser, AnalyticsFilterData::Today, QJsonObject());
    QVERIFY(settle());
    QCOMPARE(rows(), 1);
    // The row exists, yet exactly one answer still comes and it holds no report.
    Loaded loaded = load(QStringLiteral("1"), kUser, AnalyticsFilterData::Today);
    QCOMPARE(loaded.answers, 1);
    QVERIFY(loaded.report.isEmpty());

    // Text that is not JSON gives an empty report with its time.
    InspectionConnection inspect(m_path);
    // updated is left to the column here, and the answer still carries a valid time.
    QVERIFY(inspect.exec(QStringLiteral("insert into reports_cache (workplace_id, account_type, range_id, "
                                        "report_data) values (2, 2, 0, 'not json')")));
    loaded = load(QStringLiteral("2"), kUser, AnalyticsFilterData::Today);
    QVERIFY(loaded.report.isEmpty());
    QVERIFY(loaded.updated.isValid());

    // A time that cannot be read gives no age: the row is outdated.
    QVERIFY(inspect.exec(QStringLiteral("insert into reports_cache (workplace_id, account_type, range_id, "
                                        "updated, report_data) values (3, 2, 0, 'yesterday', '{\"a\":1}')")));
    loaded = load(QStringLiteral("3"), kUser, AnalyticsFilterData::Today);
    QVERIFY(loaded.report.isEmpty());
    QVERIFY(loaded.updated.isNull());
    // Of the three rows, the one with the unreadable time was deleted as outdated. The empty and
    // non-JSON rows stay.
    QCOMPARE(inspect.count(QStringLiteral("reports_cache")), 2);
}

void TestReportCache::missingTableStillAnswersOnce()
{
    // settle() runs first so the database thread has done its work before the table is dropped
    // under it.
    QVERIFY(settle());
    QVERIFY(InspectionConnection(m_path).exec(QStringLiteral("drop table reports_cache")));
    // Either failure point is accepted, because the query may fail at prepare or at execute time.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("loadReport.*failed to (prepare|execute) query")));
    const Loaded loaded = load(QStringLiteral("1"), kUser, AnalyticsFilterData::Today);
    // Even when the query fails, the loader answers exactly once, with an empty report and a null
    // time.
    QCOMPARE(loaded.answers, 1);
    QVERIFY(loaded.report.isEmpty());
    QVERIFY(loaded.updated.isNull());
}

QTEST_MAIN(TestReportCache)
#include "tst_reportcache.moc"
