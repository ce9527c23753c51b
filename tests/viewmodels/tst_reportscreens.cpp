// The call-statistics screens' view models over the real queue, the
// facade's accounts, settings and report cache, and the operator stand-in:
// what the reports screen shows of an answer, how it throttles reloading,
// and how the filter screen reads and stores the periods.
#include "../database/databasetestsupport.h"
#include "../database/databasethreadtestsupport.h"
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "analyticsfilterviewmodel.h"
#include "analyticstablemodel.h"
#include "analyticsviewmodel.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "drumlistmodel.h"
#include "issettingsloaded.h"
#include "mainthreadlog.h"
#include "reportschartrangerequester.h"
#include "reportschartrangesetter.h"
#include "reportsplotrangerequester.h"
#include "reportsplotrangesetter.h"
#include "typeregistratorprocessor.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;
using Model::Accounts::AccountPtr_t;
using Range = AnalyticsFilterData::Range;

namespace {

// Name of the server method whose answers each case scripts and whose request bodies the first
// case counts, one request for the stats block and one for the plot.
const QString kMethod = u"getAdminCallAnalytics"_qs;

// Builds the nesting the screen reads counts from: outgoing under "counts", accepted and
// unaccepted incoming under call_type.incoming. The arguments are JSON values so a case can pass a
// number, a numeric string such as "7", or an unreadable one such as "many".
QJsonObject counts(const QJsonValue &incoming, const QJsonValue &outgoing, const QJsonValue &missed)
{
    return {
        {u"counts"_qs, QJsonObject {{u"outgoing"_qs, outgoing}}},
        {u"call_type"_qs,
         QJsonObject {{u"incoming"_qs,
                       QJsonObject {{u"accepted_count"_qs, incoming}, {u"unaccepted_count"_qs, missed}}}}}};
}

// An undefined id leaves the workplace_id key out and an empty name leaves the name key out, but
// an empty-string id is still inserted; the company report relies on both kinds of gap.
QJsonObject workplace(const QJsonValue &id, const QString &name, int incoming, int outgoing, int missed)
{
    QJsonObject entry = counts(incoming, outgoing, missed);
    if (!id.isUndefined())
        entry.insert(u"workplace_id"_qs, id);
    if (!name.isEmpty())
        entry.insert(u"name"_qs, name);
    return entry;
}

// A company report: the counts and times, the workplaces in key order,
// and the calls of every day of the week and every hour of today.
QJsonObject companyReport()
{
    // Outgoing is given as the string "7", yet the first case expects 7 on screen, so numeric
    // strings are read as counts. The total time is 12309 seconds, 3 h 25 min 9 s.
    QJsonObject report = counts(12, u"7"_qs, 3);
    QJsonObject totals = report.value(u"counts"_qs).toObject();
    totals.insert(u"total_call_time"_qs, 3 * 3600 + 25 * 60 + 9);
    totals.insert(u"average_call_time"_qs, u"95"_qs);
    report.insert(u"counts"_qs, totals);
    // Keyed a to g so the workplaces come in key order. Traced against the expected rows: b has no
    // id key and is dropped, d has no calls and is dropped, and c, e and g have no name, so they
    // merge into 1+2+0 incoming, 0+1+0 outgoing and 0+0+2 missed under g's id "80".
    report.insert(u"wp_stats"_qs,
                  QJsonObject {{u"a"_qs, workplace(8589934593.0, u"Anna"_qs, 5, 2, 1)},
                               {u"b"_qs, workplace(QJsonValue::Undefined, u"Nobody"_qs, 1, 1, 1)},
                               {u"c"_qs, workplace(u""_qs, QString(), 1, 0, 0)},
                               {u"d"_qs, workplace(u"77"_qs, u"Idle"_qs, 0, 0, 0)},
                               {u"e"_qs, workplace(u"78"_qs, QString(), 2, 1, 0)},
                               {u"f"_qs, workplace(u"79"_qs, u"Boris"_qs, 0, 3, 0)},
                               {u"g"_qs, workplace(u"80"_qs, QString(), 0, 0, 2)}});
    QJsonObject days;
    // The days are keyed by local midnight in epoch seconds, from the first date of ThisWeek on.
    // Day n carries n+1 incoming calls, so each plotted point's value equals its position in the
    // week.
    const QDate monday = AnalyticsFilterData::datesForRange(AnalyticsFilterData::ThisWeek).first;
    for (int day = 0; day < 7; ++day)
        days.insert(QString::number(QDateTime(monday.addDays(day), QTime(0, 0)).toSecsSinceEpoch()),
                    counts(day + 1, 0, 0));
    report.insert(u"dynamic_day"_qs, days);
    QJsonObject hours;
    // One entry per hour of today, with outgoing alternating between 0 and 1.
    for (int hour = 0; hour < 24; ++hour)
        hours.insert(QString::number(QDateTime(QDate::currentDate(), QTime(hour, 0)).toSecsSinceEpoch()),
                     counts(0, hour % 2, 0));
    report.insert(u"dynamic_hour"_qs, hours);
    return report;
}

// Reads every row of column 0 through the table's roles into Row values, so a whole table compares
// with one QCOMPARE and a failure prints both lists.
QList<AnalyticsTableModel::Row> rowsOf(const QAbstractItemModel *model)
{
    QList<AnalyticsTableModel::Row> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows.append({index.data(AnalyticsTableModel::NameRole).toString(),
                     index.data(AnalyticsTableModel::WorkplaceIdRole).toString(),
                     index.data(AnalyticsTableModel::IncomingRole).toInt(),
                     index.data(AnalyticsTableModel::OutgoingRole).toInt(),
                     index.data(AnalyticsTableModel::MissedRole).toInt()});
    }
    return rows;
}

// Queues a requester action, drains the queue and returns what its signal delivered. The value
// stays -2 if the signal never fires, which keeps it apart from the -1 meaning no range is stored.
// The local receiver ties the connection's lifetime to this call.
template<typename Requester, typename Signal> int stored(Signal signal)
{
    auto *requester = new Requester;
    int range = -2;
    QObject receiver;
    QObject::connect(requester, signal, &receiver, [&range](int value) { range = value; });
    owner()->inqueueAction(requester);
    drainQueue();
    return range;
}

int storedChartRange()
{
    return stored<IA_ReportsChartRangeRequester>(&IA_ReportsChartRangeRequester::chartReportRange);
}

int storedPlotRange()
{
    return stored<IA_ReportsPlotRangeRequester>(&IA_ReportsPlotRangeRequester::plotReportRange);
}

} // namespace

// The cases share one sign-in and one server process. Each case scripts that server's answers
// through answer() before it opens a screen, and init() clears the report cache so that every case
// reaches the server.
class tst_ReportScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // First: the settings hold no ranges yet.
    void firstOpeningTakesTheDefaultRangesAndShowsTheReports();
    void plotStepsFollowThePlotRange_data();
    void plotStepsFollowThePlotRange();
    void failuresShowTheirTextInTheirBlock_data();
    void failuresShowTheirTextInTheirBlock();
    void onlyTheNewestAnswerIsShown();
    void refreshIsThrottled_data();
    void refreshIsThrottled();
    void workplaceReportsOpenAsPagesOfTheirOwn();
    void filterOpensWithTheHeldFilterAndStoresThePeriods();
    void filterChoiceIsWrittenIntoTheSharedFilter();
    void filterSharesTheScreensRoutes();

private:
    // Optional so the log is created in initTestCase rather than when the test object is built.
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonObject &methods);

    // Working directory of the server process, the process itself, and the fake network path whose
    // state init() and the no-network row switch.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_ReportScreens::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    // Silences the database's debug category so the output shows only the cases.
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // Signing in needs a scenario that answers getToken, so an empty method set is installed
    // first.
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    // Waits for the settings to load, because later cases read and write the stored ranges through
    // the same queue.
    auto *loaded = new IA_IsSettingsLoaded;
    QSignalSpy loadedSpy(loaded, &IA_IsSettingsLoaded::loaded);
    owner()->inqueueAction(loaded);
    QVERIFY(loadedSpy.wait(kTimeoutMs));
    // An administrator of the company is signed in.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        auto record = AccountPtr_t::create();
        record->setLogin(u"anna@company.test"_qs);
        record->setId(1);
        record->setName(u"Anna Petrova"_qs);
        // This workplace id is the one the company report lists as "Anna" and the one the own-page
        // case opens, so those pages belong to the current account.
        record->setWorkplaceId(u"8589934593"_qs);
        record->setType(Model::Accounts::Base::USER_TYPE_ADMIN);
        accounts.add(record);
        accounts.setCurrentIndex(accounts.indexByLogin(u"anna@company.test"_qs));
    }));
}

void tst_ReportScreens::cleanupTestCase()
{
    // The owner may not exist if initTestCase failed early; in that case only the database thread
    // and the network factory are released.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_ReportScreens::init()
{
    // Every case asks the server afresh.
    QVERIFY(InspectionConnection(DatabasePath::get()).exec(u"delete from reports_cache"_qs));
    // Resets the network to wired, because the no-network row switches it off and later cases
    // expect requests to go out.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
}

// Each scenario set through here also answers getToken with T1, whatever methods the case passes
// in.
bool tst_ReportScreens::answer(const QJsonObject &methods)
{
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

void tst_ReportScreens::firstOpeningTakesTheDefaultRangesAndShowsTheReports()
{
    // -1 shows that nothing was stored before the first screen opened.
    QCOMPARE(storedChartRange(), -1);
    QVERIFY(answer({{kMethod, result(companyReport())}}));
    ViewModel::Analytics screen;
    QAbstractItemModelTester tester(screen.tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy admin(&screen, &ViewModel::Analytics::isAdminChanged);
    QSignalSpy plotRange(&screen, &ViewModel::Analytics::plotRangeChanged);
    QSignalSpy plotData(&screen, &ViewModel::Analytics::plotDataChanged);
    QVERIFY(screen.waitingForStats());
    // Polls until both the stats answer and the plot answer have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForStats() && !screen.waitingForPlot(), kTimeoutMs);
    QCOMPARE(admin.count(), 1);
    QVERIFY(screen.isAdmin());

    // The defaults were taken and stored at once.
    auto *chart = static_cast<DrumListModel *>(screen.chartRangeModel());
    auto *plot = static_cast<DrumListModel *>(screen.plotRangeModel());
    QCOMPARE(chart->currentIndex(), 0);
    QCOMPARE(plot->currentIndex(), 2);
    QCOMPARE(chart->rowCount(), 6);
    QCOMPARE(storedChartRange(), 0);
    QCOMPARE(storedPlotRange(), 2);
    // Two requests went out, one for the stats and one for the plot.
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), 2);

    QVERIFY(!screen.statsEmpty());
    QCOMPARE(screen.statsError(), QString());
    QCOMPARE(screen.incomingCallsCount(), 12);
    QCOMPARE(screen.outgoingCallsCount(), 7);
    QCOMPARE(screen.missedCallsCount(), 3);
    // 12309 s is shown as hours:minutes, "03:25 ", and the average of 95 s as "01:35 ".
    QCOMPARE(screen.totalTime(), u"03:25 "_qs);
    QCOMPARE(screen.averageTime(), u"01:35 "_qs);
    // Named workplaces in key order; one without an id left out, one without
    // calls left out, those of no known name merged last under the id of
    // the last of them.
    const QList<AnalyticsTableModel::Row> expected {{u"Anna"_qs, u"8589934593"_qs, 5, 2, 1},
                                                    {u"Boris"_qs, u"79"_qs, 0, 3, 0},
                                                    {u"Other calls"_qs, u"80"_qs, 3, 1, 2}};
    QCOMPARE(rowsOf(screen.tableModel()), expected);

    // The week's plot: a point per day up to today, the axis the whole week.
    QCOMPARE(plotRange.count(), 1);
    // The plotRangeChanged arguments are the label format, the axis start, the axis end and the
    // tick count.
    QCOMPARE(plotRange.at(0).at(0).toString(), u"ddd"_qs);
    const QDate monday = AnalyticsFilterData::datesForRange(AnalyticsFilterData::ThisWeek).first;
    QCOMPARE(plotRange.at(0).at(1).toDateTime(), QDateTime(monday, QTime(0, 0)));
    QCOMPARE(plotRange.at(0).at(2).toDateTime(), QDateTime(monday.addDays(6), QTime(0, 0)));
    QCOMPARE(plotRange.at(0).at(3).toInt(), 7);
    const QVariantList points = plotData.constLast().at(0).toList();
    // There is one point per day from Monday through today; on a Wednesday that gives 3 points,
    // the last with value 3.
    QCOMPARE(points.size(), monday.daysTo(QDate::currentDate()) + 1);
    QCOMPARE(points.constLast().toList().at(1).toInt(), int(points.size()));
    QVERIFY(!screen.plotEmpty());
    // Before the answers nothing may be reloaded by pulling.
    QVERIFY(!screen.willRefresh());
}

// Each row gives the expected label format, the point count, the tick count and the axis end.
// Today is plotted by the hour up to the current one, so at 14:xx there are 15 points on an axis
// ending at 23:00. Last month has a point per day.
void tst_ReportScreens::plotStepsFollowThePlotRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QDateTime>("axisEnd");
    const QDate today = QDate::currentDate();
    QTest::newRow("today") << int(AnalyticsFilterData::Today) << u"hh:00"_qs
                           << QTime::currentTime().hour() + 1 << 6 << QDateTime(today, QTime(23, 0));
    const auto lastMonth = AnalyticsFilterData::datesForRange(AnalyticsFilterData::LastMonth);
    QTest::newRow("last month") << int(AnalyticsFilterData::LastMonth) << u"dd'\n'MMM"_qs
                                << int(lastMonth.first.daysTo(lastMonth.second)) + 1 << 5
                                << QDateTime(lastMonth.second, QTime(0, 0));
}

void tst_ReportScreens::plotStepsFollowThePlotRange()
{
    QFETCH(int, range);
    QVERIFY(answer({{kMethod, result(companyReport())}}));
    ViewModel::Analytics screen;
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForStats() && !screen.waitingForPlot(), kTimeoutMs);
    QSignalSpy plotRange(&screen, &ViewModel::Analytics::plotRangeChanged);
    QSignalSpy plotData(&screen, &ViewModel::Analytics::plotDataChanged);
    // Choosing a plot period sends a new plot request and stores the period.
    static_cast<DrumListModel *>(screen.plotRangeModel())->setCurrentIndex(range);
    // The plot empties first, then the answer fills it.
    QCOMPARE(plotData.count(), 1);
    // The first emission carries an invalid value, clearing the plot before the new answer
    // arrives.
    QVERIFY(!plotData.at(0).at(0).isValid());
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForPlot(), kTimeoutMs);
    QCOMPARE(storedPlotRange(), range);
    QCOMPARE(plotRange.count(), 1);
    QTEST(plotRange.at(0).at(0).toString(), "format");
    QTEST(plotRange.at(0).at(2).toDateTime(), "axisEnd");
    QTEST(plotRange.at(0).at(3).toInt(), "ticks");
    QTEST(int(plotData.constLast().at(0).toList().size()), "points");
}

// Rows give the scripted answer, whether the network is up, and the expected text of each block. A
// server error fails both blocks with their own text. With no network both blocks show the
// connection text.
void tst_ReportScreens::failuresShowTheirTextInTheirBlock_data()
{
    QTest::addColumn<QJsonObject>("serverAnswer");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("statsError");
    QTest::addColumn<QString>("plotError");
    QTest::newRow("refused") << rpcError(-32000, u"Internal"_qs) << true
                             << u"Failed to get call statistics. Try again"_qs
                             << u"Failed to get plot data. Try again"_qs;
    QTest::newRow("no network") << result(companyReport()) << false
                                << u"Network connection error. Try again"_qs
                                << u"Network connection error. Try again"_qs;
    // A count that is no number is no report, not a row of zeros.
    QTest::newRow("unreadable count") << result(counts(u"many"_qs, 1, 1)) << true
                                      << u"Failed to get call statistics. Try again"_qs << QString();
}

void tst_ReportScreens::failuresShowTheirTextInTheirBlock()
{
    QFETCH(QJsonObject, serverAnswer);
    QFETCH(bool, network);
    QVERIFY(answer({{kMethod, serverAnswer}}));
    if (!network)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    ViewModel::Analytics screen;
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForStats() && !screen.waitingForPlot(), kTimeoutMs);
    QTEST(screen.statsError(), "statsError");
    QTEST(screen.plotError(), "plotError");
    QVERIFY(screen.statsEmpty());
    // Whatever the failure, the stats stay empty and the table has no rows.
    QCOMPARE(screen.tableModel()->rowCount(), 0);
}

void tst_ReportScreens::onlyTheNewestAnswerIsShown()
{
    // The first answers come late.
    QJsonObject late = result(counts(100, 100, 100));
    // delayMs holds these answers back for 1.5 s, long enough for a second request to overtake
    // them.
    late.insert(u"delayMs"_qs, 1500);
    QVERIFY(answer({{kMethod, late}}));
    ViewModel::Analytics screen;
    // Waits until both delayed requests have reached the server before the scenario is swapped.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kMethod).size(), 2, kTimeoutMs);
    // The user picks another period while they are out; its answer is quick.
    QVERIFY(answer({{kMethod, result(counts(1, 2, 3))}}));
    // A new chart period sends a new stats request, which gets the quick answer.
    static_cast<DrumListModel *>(screen.chartRangeModel())->setCurrentIndex(AnalyticsFilterData::Yesterday);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForStats(), kTimeoutMs);
    QCOMPARE(screen.incomingCallsCount(), 1);
    // The late answer to the first request arrives, and is not shown.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.waitingForPlot(), kTimeoutMs);
    QVERIFY(drainQueue());
    QCOMPARE(screen.incomingCallsCount(), 1);
    // The late counts of 100 never replace the newer 1, 2, 3.
    QCOMPARE(screen.missedCallsCount(), 3);
}

// Rows give the age of the last answer in seconds, or -1 for none. Reloading is allowed only from
// 301 s on; before that the text counts down, 200 s left showing as 4 minutes and 50 s as 1
// minute.
void tst_ReportScreens::refreshIsThrottled_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("willRefresh");
    QTest::addColumn<QString>("text");
    QTest::newRow("never answered") << -1 << false << u"Refresh will be available in 6 minutes "_qs;
    QTest::newRow("100 s") << 100 << false << u"Refresh will be available in 4 minutes"_qs;
    QTest::newRow("250 s") << 250 << false << u"Refresh will be available in 1 minute"_qs;
    QTest::newRow("301 s") << 301 << true << QString();
}

void tst_ReportScreens::refreshIsThrottled()
{
    QFETCH(int, age);
    QVERIFY(answer({}));
    ViewModel::Analytics screen;
    QSignalSpy announced(&screen, &ViewModel::Analytics::willRefreshChanged);
    if (age >= 0) {
        const QDateTime updated = QDateTime::currentDateTimeUtc().addSecs(-age);
        screen.setChartUpdateTimestamp(updated);
        screen.setPlotUpdateTimestamp(updated);
        // Each timestamp setter announces willRefreshChanged once, so setting both gives two
        // signals.
        QCOMPARE(announced.count(), 2);
    }
    QTEST(screen.willRefresh(), "willRefresh");
    QTEST(screen.refreshText(), "text");
}

void tst_ReportScreens::workplaceReportsOpenAsPagesOfTheirOwn()
{
    QVERIFY(answer({}));
    ViewModel::Analytics screen;
    QSignalSpy pushed(WireFrame::Main::instance(), &WireFrame::Main::pushPageToStack);
    // The plot period is set here to check that it is carried into the workplace page's filter.
    screen.filter()->plotRange = AnalyticsFilterData::LastWeek;
    screen.showReportForUser(u"79"_qs, u"Boris"_qs);
    // The workplace report opens as a new AnalyticsView page carrying the name, a disabled filter
    // and its own copy of the filter.
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.at(0).at(0).toString(), u"qrc:/qml/views/AnalyticsView.qml"_qs);
    const QVariantMap properties = pushed.at(0).at(1).toMap();
    QCOMPARE(properties.value(u"name"_qs).toString(), u"Boris"_qs);
    QCOMPARE(properties.value(u"filterEnabled"_qs).toBool(), false);
    const auto copy = properties.value(u"filter"_qs).value<AnalyticsFilterDataPtr>();
    QVERIFY(copy && copy != screen.filter());
    QCOMPARE(copy->workplaceId, u"79"_qs);
    QCOMPARE(copy->plotRange, AnalyticsFilterData::LastWeek);
    // The copy takes the workplace id; the screen's own filter keeps an empty one.
    QVERIFY(screen.filter()->workplaceId.isEmpty());

    // The own workplace's page is captioned with the account's name.
    auto own = AnalyticsFilterDataPtr::create();
    own->workplaceId = u"8589934593"_qs;
    ViewModel::Analytics ownPage;
    ownPage.setFilter(own);
    // The caption arrives asynchronously, and for the account's own workplace it is the account's
    // name rather than a workplace name.
    QTRY_COMPARE_WITH_TIMEOUT(ownPage.caption(), u"Anna Petrova"_qs, kTimeoutMs);

    // Valid range indexes run from 0 to 5; 6 logs a warning and gives an empty name.
    QCOMPARE(screen.rangeName(3), u"Last Week"_qs);
    QTest::ignoreMessage(QtWarningMsg, "invalid range value");
    QCOMPARE(screen.rangeName(6), QString());
    QSignalSpy hidden(&screen, &ViewModel::Analytics::hideMe);
    // Back returns true and hides the screen with a single hideMe.
    QVERIFY(screen.backKeyPressed());
    QCOMPARE(hidden.count(), 1);
}

void tst_ReportScreens::filterOpensWithTheHeldFilterAndStoresThePeriods()
{
    ViewModel::AnalyticsFilter screen;
    auto *dates = static_cast<DrumListModel *>(screen.dateRangeModel());
    auto *dynamics = static_cast<DrumListModel *>(screen.dynamicsRangeModel());
    auto *users = static_cast<DrumListModel *>(screen.workplaceModel());
    QSignalSpy dateRange(&screen, &ViewModel::AnalyticsFilter::dateRangeChanged);
    auto held = AnalyticsFilterDataPtr::create();
    held->chartRange = AnalyticsFilterData::Invalid;
    held->workplaceId = u"8589934593"_qs;
    // setFilter repairs an Invalid chart range in the held object itself, to Today, selects the
    // default periods and stores them at once.
    screen.setFilter(held);
    QCOMPARE(held->chartRange, AnalyticsFilterData::Today);
    QCOMPARE(dates->currentIndex(), 0);
    QCOMPARE(dynamics->currentIndex(), 2);
    // A one-day period shows as a single dd.MM.yy date; longer ones show as from/to.
    QCOMPARE(screen.dateRange(), QDate::currentDate().toString(u"dd.MM.yy"_qs));
    QCOMPARE(dateRange.count(), 1);
    QCOMPARE(storedChartRange(), 0);
    QCOMPARE(storedPlotRange(), 2);

    // The user list arrives later: the held workplace is chosen then.
    QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), 1, kTimeoutMs);
    QCOMPARE(users->currentValue(), u"8589934593"_qs);
    QCOMPARE(users->currentDisplayText(), u"Anna Petrova"_qs);
    QVERIFY(screen.isAdmin());

    dates->setCurrentIndex(AnalyticsFilterData::LastWeek);
    const auto lastWeek = AnalyticsFilterData::datesForRange(AnalyticsFilterData::LastWeek);
    QCOMPARE(screen.dateRange(),
             lastWeek.first.toString(u"dd.MM.yy"_qs) + u"/"_qs + lastWeek.second.toString(u"dd.MM.yy"_qs));
    // Choosing a chart period stores it straight away, and LastWeek is stored as 3.
    QCOMPARE(storedChartRange(), 3);
}

void tst_ReportScreens::filterChoiceIsWrittenIntoTheSharedFilter()
{
    ViewModel::AnalyticsFilter screen;
    auto shared = AnalyticsFilterDataPtr::create();
    shared->workplaceId = u"not listed"_qs;
    shared->countDeleted = true;
    // The filter screen works on the object it is given rather than a copy, so every choice lands
    // in the shared filter.
    screen.setFilter(shared);
    QVERIFY(screen.countDeleted());
    auto *users = static_cast<DrumListModel *>(screen.workplaceModel());
    QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), 1, kTimeoutMs);
    // The workplace is not among the users: nothing is chosen.
    QCOMPARE(users->currentIndex(), -1);
    static_cast<DrumListModel *>(screen.dynamicsRangeModel())
        ->setCurrentIndex(AnalyticsFilterData::ThisMonth);
    const AnalyticsFilterDataPtr applied = screen.filter();
    QCOMPARE(applied, shared);
    QCOMPARE(shared->workplaceId, QString());
    QCOMPARE(shared->plotRange, AnalyticsFilterData::ThisMonth);
    // The untouched chart range stays Today, dateFrom becomes today, and countDeleted keeps its
    // value.
    QCOMPARE(shared->chartRange, AnalyticsFilterData::Today);
    QCOMPARE(shared->dateFrom, QDate::currentDate());
    QVERIFY(shared->countDeleted);
    QCOMPARE(storedPlotRange(), int(AnalyticsFilterData::ThisMonth));
}

// Besides its own routes, the filter has those every screen shares.
void tst_ReportScreens::filterSharesTheScreensRoutes()
{
    ViewModel::AnalyticsFilter screen;
    QSignalSpy pushes(WireFrame::Main::instance(), &WireFrame::Main::pushPageToStack);
    QSignalSpy pops(WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QSignalSpy registrations(WireFrame::Main::instance(), &WireFrame::Main::startRegistration);
    QSignalSpy notImplemented(WireFrame::Application::instance(), &WireFrame::Application::notImplemented);
    QSignalSpy alerts(WireFrame::Application::instance(), &WireFrame::Application::attention2);
    const QString page = u"qrc:/qml/views/AboutView.qml"_qs;
    // Each route signal is forwarded to the application's singletons. popFromStack and hideMe both
    // end as a pop, which is why two pops are counted.
    Q_EMIT screen.pushPageToStack(page);
    Q_EMIT screen.popFromStack();
    Q_EMIT screen.startRegistration();
    Q_EMIT screen.notImplemented(u"later"_qs);
    Q_EMIT screen.hideMe();
    Q_EMIT screen.attention2(u"title"_qs, u"text"_qs, QString(), QVariant());
    QCOMPARE(pushes.count(), 1);
    QCOMPARE(pushes.first().first().toString(), page);
    QCOMPARE(pops.count(), 2);
    QCOMPARE(registrations.count(), 1);
    QCOMPARE(notImplemented.count(), 1);
    QCOMPARE(alerts.count(), 1);
}

// Builds the application object the screens and the WireFrame singletons need, then runs every
// private slot in declaration order.
QTEST_MAIN(tst_ReportScreens)
#include "tst_reportscreens.moc"
