// The call-statistics actions through the queue and the worker thread: a
// report fetched from the operator stand-in or served from the report cache
// of a real database file, under the key of the account that asked, and the
// stored report ranges of the screens.
#include "../database/databasetestsupport.h"
#include "../database/databasethreadtestsupport.h"
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "getcallanalytics.h"
#include "issettingsloaded.h"
#include "mainthreadlog.h"
#include "reportschartrangerequester.h"
#include "reportschartrangesetter.h"
#include "reportsplotrangerequester.h"
#include "reportsplotrangesetter.h"
#include "settings.h"
#include "typeregistratorprocessor.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;
using Model::Accounts::AccountPtr_t;
using Range = AnalyticsFilterData::Range;
using Type = Model::Accounts::Base::Type;

namespace {

constexpr Type kAdmin = Model::Accounts::Base::USER_TYPE_ADMIN;
constexpr Type kUser = Model::Accounts::Base::USER_TYPE_USER;
const QString kAdminMethod = u"getAdminCallAnalytics"_qs;
const QString kUserMethod = u"getWorkplaceCallAnalytics"_qs;

QJsonObject report(int outgoing)
{
    return {{u"counts"_qs, QJsonObject {{u"outgoing"_qs, outgoing}}}};
}

// What one action reported until it was gone.
struct Reports
{
    // Filled by the lambdas in ask(): a successful report appends to reports and times together,
    // so the two lists stay the same length.
    QList<QJsonObject> reports;
    QList<QDateTime> times;
    QList<ConnectionErrors::Type> errors;
    // True only once the action was destroyed and the queue then drained; stays false on a
    // timeout.
    bool ended = false;

    // Successes and errors together. A case that expects silence checks this for 0, and one that
    // expects a single failure sees 1.
    int count() const { return int(reports.size() + errors.size()); }
};

// The three columns that pick a row of `reports_cache`: `workplace_id`, `account_type` and
// `range_id`.
struct Key
{
    QString workplaceId;
    Type type;
    Range range;
};

// The bound of a local day as the server reads times: Moscow wall-clock time.
QString serverBound(const QDate &day, bool end)
{
    // The end bound uses endOfDay and the start bound startOfDay, both in local time, before
    // conversion. The format has no milliseconds, so the end of the day prints as the last whole
    // second.
    const QDateTime local = end ? day.endOfDay() : day.startOfDay();
    return local.toTimeZone(QTimeZone("Europe/Moscow")).toString(u"yyyy-MM-dd hh:mm:ss"_qs);
}

QString stamp(const QDateTime &utc)
{
    // The same text form as the `updated` column, so a reported time can be compared with
    // cachedTime() as strings.
    return utc.toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
}

// The ranges a requester reported in its run.
template<typename Requester> QList<int> reported(Requester *requester, void (Requester::*signal)(int))
{
    // Signals arrive through the local receiver, which disconnects the lambda when the function
    // returns. The queue owns the requester, and drainQueue() runs it to the end before the
    // collected ranges are returned.
    QList<int> seen;
    QObject receiver;
    QObject::connect(requester, signal, &receiver, [&seen](int range) { seen << range; });
    owner()->inqueueAction(requester);
    drainQueue();
    return seen;
}

} // namespace

class tst_CallAnalyticsActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void rangeSettings();
    void withoutAccountNothingIsAskedOrReported();
    void requestFollowsTheAccountType_data();
    void requestFollowsTheAccountType();
    void secondRequestWithinFiveMinutesIsServedFromTheCache();
    void cachedReportIsNoAnswerWhen_data();
    void cachedReportIsNoAnswerWhen();
    void administratorsWorkplaceReportIsTheWorkplacesOwn();
    void reportsWithDeletedUsersAreNeverCached();
    void failuresReportOneErrorAndStoreNothing_data();
    void failuresReportOneErrorAndStoreNothing();
    void answerForAnAccountNoLongerCurrentIsOnlyStored();

private:
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonObject &methods);
    // Lists and makes current an account of the workplace and type.
    void signIn(const QString &login, const QString &workplaceId, Type type);
    Reports ask(IA_GetCallAnalytics *action);
    Reports ask(Range range, const QString &workplaceId = {}, bool countDeleted = false);
    // The stored report of the key, or an empty object.
    QJsonObject cached(const Key &key) const;
    QString cachedTime(const Key &key) const;
    int cachedRows() const;

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Network reachability as the actions see it. init() sets it to wired, and a failure case can
    // switch it to none.
    Platform::FakeNetworkPath m_path;
    AccountsModel *m_accounts = nullptr;
};

void tst_CallAnalyticsActions::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // Starts with only the token answer, which the facade's sign-in needs.
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    QVERIFY(onFacade([this](Interactor::Interactor &facade) { m_accounts = &facade.accountsModel(); }));

    // The ranges are read and stored only once the store has its values.
    auto *loaded = new IA_IsSettingsLoaded;
    QSignalSpy loadedSpy(loaded, &IA_IsSettingsLoaded::loaded);
    owner()->inqueueAction(loaded);
    QVERIFY(loadedSpy.wait(kTimeoutMs));
}

void tst_CallAnalyticsActions::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was ever created. A failed start would
    // otherwise leave nothing to stop.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_CallAnalyticsActions::init()
{
    // Each case starts with an empty cache, so a row seen later was written by that case's own
    // actions.
    QVERIFY(InspectionConnection(DatabasePath::get()).exec(u"delete from reports_cache"_qs));
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
}

bool tst_CallAnalyticsActions::answer(const QJsonObject &methods)
{
    // Every scenario also answers getToken with T1, which is why requests carry "token": "T1". The
    // whole scenario is replaced, so any method not listed here gets no answer.
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

// Runs on the facade. A missing login is added with id count + 1, and then a copy of the account
// gets the workplace and type and is written back through edit() before it becomes current. A
// login signed in again keeps its row and id but takes the new values.
void tst_CallAnalyticsActions::signIn(const QString &login, const QString &workplaceId, Type type)
{
    QVERIFY(onFacade([=](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        int row = accounts.indexByLogin(login);
        if (row < 0) {
            auto record = AccountPtr_t::create();
            record->setLogin(login);
            record->setId(int(accounts.count()) + 1);
            accounts.add(record);
            row = accounts.indexByLogin(login);
        }
        AccountPtr_t values(new Model::Accounts::Base(*accounts.itemByIndex(row)));
        values->setWorkplaceId(workplaceId);
        values->setType(type);
        accounts.edit(values);
        accounts.setCurrentIndex(row);
    }));
}

Reports tst_CallAnalyticsActions::ask(IA_GetCallAnalytics *action)
{
    // Receiver is the connection context, so the lambdas, which capture the local reports by
    // reference, are cut off when this returns.
    Reports reports;
    QObject receiver;
    connect(action, &IA_GetCallAnalytics::success, &receiver,
            [&reports](const QJsonObject &report, const QDateTime &updated) {
                reports.reports << report;
                reports.times << updated;
            });
    connect(action, &IA_GetCallAnalytics::error, &receiver,
            [&reports](ConnectionErrors::Type error) { reports.errors << error; });
    connect(action, &QObject::destroyed, &receiver, [&reports] { reports.ended = true; });
    owner()->inqueueAction(action);
    // ended becomes the result of drainQueue(), so it is true only when the action was destroyed
    // within the timeout and the queue then emptied.
    if (QTest::qWaitFor([&reports] { return reports.ended; }, kTimeoutMs))
        reports.ended = drainQueue();
    // The store of a fresh answer was posted before the report: wait for it.
    DatabaseThreadTestSupport::settle();
    return reports;
}

Reports tst_CallAnalyticsActions::ask(Range range, const QString &workplaceId, bool countDeleted)
{
    // The third argument stays empty here. The injected-clock form of the constructor is used
    // directly by cachedReportIsNoAnswerWhen.
    return ask(new IA_GetCallAnalytics(range, workplaceId, {}, countDeleted));
}

QJsonObject tst_CallAnalyticsActions::cached(const Key &key) const
{
    // Written by the database thread: wait until it has run what came before.
    DatabaseThreadTestSupport::settle();
    // Empty or unparsable text yields an empty object, so "no row" and "row with an empty report"
    // look the same to callers.
    const QVariant text = InspectionConnection(DatabasePath::get())
                              .scalar(u"select report_data from reports_cache where workplace_id = ? and "
                                      "account_type = ? and range_id = ?"_qs,
                                      {key.workplaceId.toLongLong(), int(key.type), int(key.range)});
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

QString tst_CallAnalyticsActions::cachedTime(const Key &key) const
{
    // Does not settle itself; it relies on the settle in ask() or cached() that ran before it.
    return InspectionConnection(DatabasePath::get())
        .scalar(u"select updated from reports_cache where workplace_id = ? and account_type = ? and "
                "range_id = ?"_qs,
                {key.workplaceId.toLongLong(), int(key.type), int(key.range)})
        .toString();
}

int tst_CallAnalyticsActions::cachedRows() const
{
    // Counts rows of every key, to show that nothing else was written besides the keys a case
    // checks.
    return InspectionConnection(DatabasePath::get()).count(u"reports_cache"_qs);
}

void tst_CallAnalyticsActions::rangeSettings()
{
    const auto chart = [] {
        return reported(new IA_ReportsChartRangeRequester, &IA_ReportsChartRangeRequester::chartReportRange);
    };
    const auto plot = [] {
        return reported(new IA_ReportsPlotRangeRequester, &IA_ReportsPlotRangeRequester::plotReportRange);
    };
    // Nothing seeded on a new database.
    QCOMPARE(chart(), QList<int>({-1}));
    QCOMPARE(plot(), QList<int>({-1}));

    auto *chartSetter = new IA_ReportsChartRangeSetter(AnalyticsFilterData::LastMonth);
    QSignalSpy chartDone(chartSetter, &IA_ReportsChartRangeSetter::done);
    // Both setters are queued before the drain, and each must report done exactly once.
    owner()->inqueueAction(chartSetter);
    auto *plotSetter = new IA_ReportsPlotRangeSetter(AnalyticsFilterData::Yesterday);
    QSignalSpy plotDone(plotSetter, &IA_ReportsPlotRangeSetter::done);
    owner()->inqueueAction(plotSetter);
    QVERIFY(drainQueue());
    QCOMPARE(chartDone.size(), 1);
    QCOMPARE(plotDone.size(), 1);
    // Each range under its own key.
    QCOMPARE(chart(), QList<int>({5}));
    QCOMPARE(plot(), QList<int>({1}));
    const auto stored = [](const char *key) {
        return InspectionConnection(DatabasePath::get())
            .scalar(u"select svalue from settings where sname = ?"_qs, {QString::fromUtf8(key)})
            .toString();
    };
    // The write reaches the settings table asynchronously, hence the retrying compare.
    QTRY_COMPARE_WITH_TIMEOUT(stored("reportsChartRange"), u"5"_qs, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(stored("reportsPlotRange"), u"1"_qs, kTimeoutMs);
}

void tst_CallAnalyticsActions::withoutAccountNothingIsAskedOrReported()
{
    QVERIFY(answer({{kUserMethod, result(report(1))}, {kAdminMethod, result(report(2))}}));
    // No current account: the action must end with no report, no error and no call to either
    // method.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.accountsModel().setCurrentIndex(-1); }));
    const Reports reports = ask(AnalyticsFilterData::Today);
    QVERIFY(reports.ended);
    QCOMPARE(reports.count(), 0);
    // Both methods were scripted to answer, so a count of 0 shows that nothing was posted at all,
    // not that a post failed.
    QCOMPARE(m_standIn.bodiesOf(kUserMethod).size() + m_standIn.bodiesOf(kAdminMethod).size(), 0);
}

void tst_CallAnalyticsActions::requestFollowsTheAccountType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("workplaceId");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("method");
    // The params sent besides the days and the token.
    QTest::addColumn<QJsonObject>("narrowing");

    // The account's own workplace (500) never appears in the params; the workplace method sends
    // only the days and the token.
    QTest::newRow("user, this week") << int(kUser) << u"77"_qs << int(AnalyticsFilterData::ThisWeek)
                                     << kUserMethod << QJsonObject();
    // The workplace method never names another workplace.
    QTest::newRow("user asking for another workplace")
        << int(kUser) << u"78"_qs << int(AnalyticsFilterData::LastMonth) << kUserMethod << QJsonObject();
    QTest::newRow("administrator, the company")
        << int(kAdmin) << QString() << int(AnalyticsFilterData::Today) << kAdminMethod << QJsonObject();
    // Only the administrator's method narrows to a workplace, passed as the string given.
    QTest::newRow("administrator, one workplace")
        << int(kAdmin) << u"123"_qs << int(AnalyticsFilterData::LastWeek) << kAdminMethod
        << QJsonObject {{u"workplace_id"_qs, u"123"_qs}};
    // Not a range: today for both ends.
    QTest::newRow("no range") << int(kUser) << QString() << int(AnalyticsFilterData::Invalid) << kUserMethod
                              << QJsonObject();
}

void tst_CallAnalyticsActions::requestFollowsTheAccountType()
{
    QFETCH(int, type);
    QFETCH(QString, workplaceId);
    QFETCH(int, range);
    QFETCH(QString, method);
    QFETCH(QJsonObject, narrowing);
    QVERIFY(answer({{method, result(report(9))}}));
    // Same login in every row, so the row's type and workplace overwrite the previous row's.
    signIn(u"alice"_qs, u"500"_qs, Type(type));

    const Reports reports = ask(Range(range), workplaceId);
    QVERIFY(reports.ended);
    QCOMPARE(reports.reports, QList<QJsonObject>({report(9)}));
    QVERIFY(reports.errors.isEmpty());
    // A fresh answer is stamped with the current time, here allowed within a minute of the test's
    // clock.
    QVERIFY(qAbs(reports.times.constFirst().secsTo(QDateTime::currentDateTimeUtc())) < 60);

    const QList<QJsonObject> bodies = m_standIn.bodiesOf(method);
    QCOMPARE(bodies.size(), 1);
    QJsonObject expected = narrowing;
    // For the Invalid range both dates are invalid, so the expected bounds fall back to today's
    // start and end.
    const QPair<QDate, QDate> days = AnalyticsFilterData::datesForRange(Range(range));
    const QDate today = QDate::currentDate();
    expected.insert(u"date_from"_qs, serverBound(days.first.isValid() ? days.first : today, false));
    expected.insert(u"date_to"_qs, serverBound(days.second.isValid() ? days.second : today, true));
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(bodies.constFirst().value(u"params"_qs).toObject(), expected);
}

void tst_CallAnalyticsActions::secondRequestWithinFiveMinutesIsServedFromTheCache()
{
    QVERIFY(answer({{kUserMethod, result(report(3))}}));
    signIn(u"alice"_qs, u"500"_qs, kUser);
    const Reports first = ask(AnalyticsFilterData::ThisMonth);
    QCOMPARE(first.reports, QList<QJsonObject>({report(3)}));
    const Key key {u"500"_qs, kUser, AnalyticsFilterData::ThisMonth};
    QCOMPARE(cached(key), report(3));

    // The server would answer otherwise now: the cache speaks, with its time.
    QVERIFY(answer({{kUserMethod, result(report(4))}}));
    const Reports second = ask(AnalyticsFilterData::ThisMonth);
    QCOMPARE(second.reports, QList<QJsonObject>({report(3)}));
    // The cached report carries its stored `updated` time, not the time it was asked for.
    QCOMPARE(stamp(second.times.constFirst()), cachedTime(key));
    QCOMPARE(m_standIn.bodiesOf(kUserMethod).size(), 0);

    // Another range is another report.
    const Reports other = ask(AnalyticsFilterData::LastMonth);
    QCOMPARE(other.reports, QList<QJsonObject>({report(4)}));
    QCOMPARE(m_standIn.bodiesOf(kUserMethod).size(), 1);
    // ThisMonth and LastMonth are stored under different range keys, giving two rows.
    QCOMPARE(cachedRows(), 2);
}

void tst_CallAnalyticsActions::cachedReportIsNoAnswerWhen_data()
{
    QTest::addColumn<QJsonObject>("stored");
    // When the report was stored, as the local time of day.
    QTest::addColumn<QTime>("storedAt");
    // How much later it is asked for.
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("served");

    // The edge is inclusive: 300 seconds is still served, and 301 goes to the server.
    QTest::newRow("10 s old") << report(1) << QTime(12, 0) << 10 << true;
    QTest::newRow("300 s old") << report(1) << QTime(12, 0) << 300 << true;
    QTest::newRow("301 s old") << report(1) << QTime(12, 0) << 301 << false;
    // An empty stored report is never an answer, however fresh it is.
    QTest::newRow("an empty report") << QJsonObject() << QTime(12, 0) << 10 << false;
    // Fresh enough, but stored yesterday: yesterday's "today".
    QTest::newRow("stored before midnight") << report(1) << QTime(23, 58) << 240 << false;
    QTest::newRow("before midnight, asked before it") << report(1) << QTime(23, 58) << 100 << true;
}

void tst_CallAnalyticsActions::cachedReportIsNoAnswerWhen()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QTime, storedAt);
    QFETCH(int, secondsLater);
    QFETCH(bool, served);
    signIn(u"alice"_qs, u"500"_qs, kUser);
    // The stored time is a local wall-clock time turned into UTC, so the midnight rows fall on the
    // local day's edge.
    const QDateTime storedUtc = QDateTime(QDate(2024, 3, 10), storedAt).toUTC();
    // The inserted row must match the key the action looks up for this user account with workplace
    // 500 and the Today range, or it could never be served.
    QVERIFY(
        InspectionConnection(DatabasePath::get())
            .exec(u"insert into reports_cache (workplace_id, account_type, range_id, updated, report_data) "
                  "values (500, 2, 0, ?, ?)"_qs,
                  {stamp(storedUtc), QString::fromUtf8(QJsonDocument(stored).toJson())}));
    QVERIFY(answer({{kUserMethod, result(report(2))}}));

    const QDateTime askedAt = storedUtc.addSecs(secondsLater);
    const Reports reports = ask(
        new IA_GetCallAnalytics(AnalyticsFilterData::Today, {}, {}, false, [askedAt] { return askedAt; }));
    QCOMPARE(reports.reports, QList<QJsonObject>({served ? report(1) : report(2)}));
    // A served report carries its stored time, and a fresh one carries the injected clock's time.
    QCOMPARE(reports.times, QList<QDateTime>({served ? storedUtc : askedAt}));
    QCOMPARE(m_standIn.bodiesOf(kUserMethod).size(), served ? 0 : 1);
    if (!served) {
        // Asked for the day of the clock, and the fresh answer replaces the row.
        QCOMPARE(m_standIn.bodiesOf(kUserMethod)
                     .constFirst()
                     .value(u"params"_qs)
                     .toObject()
                     .value(u"date_from"_qs),
                 QJsonValue(serverBound(askedAt.toLocalTime().date(), false)));
        QCOMPARE(cached({u"500"_qs, kUser, AnalyticsFilterData::Today}), report(2));
    }
}

// An administrator asking for workplace 123 stores the result under 123 with the user type, not
// under its own workplace or type.
void tst_CallAnalyticsActions::administratorsWorkplaceReportIsTheWorkplacesOwn()
{
    QVERIFY(answer({{kAdminMethod, result(report(5))}}));
    signIn(u"boss"_qs, u"900"_qs, kAdmin);
    QCOMPARE(ask(AnalyticsFilterData::Today, u"123"_qs).reports, QList<QJsonObject>({report(5)}));
    QCOMPARE(cached({u"123"_qs, kUser, AnalyticsFilterData::Today}), report(5));
    QVERIFY(cached({u"900"_qs, kAdmin, AnalyticsFilterData::Today}).isEmpty());

    // The company's report is kept apart, under the administrator's own workplace.
    QVERIFY(answer({{kAdminMethod, result(report(6))}}));
    QCOMPARE(ask(AnalyticsFilterData::Today).reports, QList<QJsonObject>({report(6)}));
    // The company-wide report is stored under the administrator's own workplace, 900, with the
    // administrator type.
    QCOMPARE(cached({u"900"_qs, kAdmin, AnalyticsFilterData::Today}), report(6));

    // The user of workplace 123 reads what the administrator fetched.
    QVERIFY(answer({{kUserMethod, result(report(7))}}));
    signIn(u"carol"_qs, u"123"_qs, kUser);
    // A user of workplace 123 gets the administrator's report 5 from the cache; the scripted
    // report 7 is never requested.
    QCOMPARE(ask(AnalyticsFilterData::Today).reports, QList<QJsonObject>({report(5)}));
    QCOMPARE(m_standIn.bodiesOf(kUserMethod).size(), 0);
}

void tst_CallAnalyticsActions::reportsWithDeletedUsersAreNeverCached()
{
    signIn(u"boss"_qs, u"900"_qs, kAdmin);
    QVERIFY(answer({{kAdminMethod, result(report(1))}}));
    QCOMPARE(ask(AnalyticsFilterData::Today).reports, QList<QJsonObject>({report(1)}));

    // A report that counts deleted users neither takes the cached one...
    QVERIFY(answer({{kAdminMethod, result(report(2))}}));
    // Counting deleted users goes to the server even though a fresh row exists, and it sends
    // count_deleted = true.
    QCOMPARE(ask(AnalyticsFilterData::Today, {}, true).reports, QList<QJsonObject>({report(2)}));
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kAdminMethod);
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(bodies.constFirst().value(u"params"_qs).toObject().value(u"count_deleted"_qs), QJsonValue(true));
    // ...nor takes its place.
    QCOMPARE(cached({u"900"_qs, kAdmin, AnalyticsFilterData::Today}), report(1));
    // The fresh report 2 did not overwrite the row, so a plain request afterwards still reads
    // report 1.
    QCOMPARE(cachedRows(), 1);
    QCOMPARE(ask(AnalyticsFilterData::Today).reports, QList<QJsonObject>({report(1)}));
}

void tst_CallAnalyticsActions::failuresReportOneErrorAndStoreNothing_data()
{
    QTest::addColumn<QJsonObject>("method");
    QTest::addColumn<bool>("networkDown");
    QTest::addColumn<QString>("workplaceId");
    QTest::addColumn<ConnectionErrors::Type>("error");
    // A JSON-RPC error from the method is reported as UnknownError.
    QTest::newRow("server error") << rpcError(-32000, u"Range too long"_qs) << false << QString()
                                  << ConnectionErrors::UnknownError;
    // Only the token is scripted here; the run relies on the network being marked as absent.
    QTest::newRow("no network") << QJsonObject() << true << QString() << ConnectionErrors::NoNetworkError;
    // Refused before anything is posted.
    QTest::newRow("workplace id that is no number")
        << result(report(1)) << false << u"12a"_qs << ConnectionErrors::UnknownError;
}

void tst_CallAnalyticsActions::failuresReportOneErrorAndStoreNothing()
{
    QFETCH(QJsonObject, method);
    QFETCH(bool, networkDown);
    QFETCH(QString, workplaceId);
    QFETCH(ConnectionErrors::Type, error);
    // An empty method cell means the method gets no scripted answer at all.
    QVERIFY(answer(method.isEmpty() ? QJsonObject() : QJsonObject {{kAdminMethod, method}}));
    signIn(u"boss"_qs, u"900"_qs, kAdmin);
    if (networkDown)
        m_path.setState(Platform::NetworkAccessibilityBits::None);

    const Reports reports = ask(AnalyticsFilterData::Yesterday, workplaceId);
    QVERIFY(reports.ended);
    QVERIFY(reports.reports.isEmpty());
    // Exactly one error per failed action, and no report.
    QCOMPARE(reports.errors, QList<ConnectionErrors::Type>({error}));
    QCOMPARE(cachedRows(), 0);
}

void tst_CallAnalyticsActions::answerForAnAccountNoLongerCurrentIsOnlyStored()
{
    QJsonObject held = result(report(8));
    held.insert(u"hold"_qs, u"stats"_qs);
    QVERIFY(answer({{kUserMethod, held}}));
    signIn(u"alice"_qs, u"500"_qs, kUser);

    auto *action = new IA_GetCallAnalytics(AnalyticsFilterData::Today, {}, {}, false);
    Reports reports;
    QObject receiver;
    connect(action, &IA_GetCallAnalytics::success, &receiver,
            [&reports](const QJsonObject &value) { reports.reports << value; });
    connect(action, &IA_GetCallAnalytics::error, &receiver,
            [&reports](ConnectionErrors::Type e) { reports.errors << e; });
    QPointer<IA_GetCallAnalytics> alive(action);
    owner()->inqueueAction(action);
    // Waits until the request has been posted, so the switch to dave happens mid-request.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kUserMethod).size(), 1, kTimeoutMs);

    signIn(u"dave"_qs, u"600"_qs, kUser);
    // Exactly one held answer was waiting to be let go.
    QCOMPARE(m_standIn.release(u"stats"_qs), 1);
    // The action must finish on its own after the answer arrives, with nothing reported to the
    // waiting caller.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(drainQueue());
    QCOMPARE(reports.count(), 0);
    // The figures are still alice's workplace's, kept under its key.
    QCOMPARE(cached({u"500"_qs, kUser, AnalyticsFilterData::Today}), report(8));
}

QTEST_GUILESS_MAIN(tst_CallAnalyticsActions)
#include "tst_callanalyticsactions.moc"
