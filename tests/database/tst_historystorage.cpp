/*
 * Tests the call-history storage against a real database file. Helpers build call events and post
 * inserter, loader, page-loader, seen-updater and remover commands to the database thread. They
 * wait for that thread with settle(), then pump the main event loop so queued answers arrive
 * before any result is read. A separate InspectionConnection on the same file checks rows, indexes
 * and query plans, or plants rows that the commands would not write themselves. init() inserts two
 * accounts before each case, and cleanup() releases the database thread and deletes the file.
 */
#include "callevent.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databasethreadtestsupport.h"
#include "dbc_historyinserter.h"
#include "dbc_historyloader.h"
#include "dbc_historymaxidgetter.h"
#include "dbc_historypageloader.h"
#include "dbc_historyremover.h"
#include "dbc_historyseenupdater.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace DatabaseThreadTestSupport;

namespace {
// Both accounts are inserted by init(). Account B holds rows that loads for A must skip, though
// those rows still count toward the table-wide largest id.
constexpr int kAccountA = 1;
constexpr int kAccountB = 2;
// Fixed UTC base time, so stored times compare exactly. Tests give event order as minutes after
// it.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// The number is derived from the id, e.g. id 1 gives "+7 (495) 000-00-1", and the recording is
// "rec-<id>.wav". An id of 0 is used where the database is to choose the id.
HistoryEventConstPtr_t call(qint64 id, int minutesAfterNoon, qint64 seconds = 60, bool seen = true,
                            CallEvent::CallKind kind = CallEvent::Dialed)
{
    return HistoryEventConstPtr_t(
        new CallEvent(id, kNoon.addSecs(minutesAfterNoon * 60),
                      PhoneNumberString(QStringLiteral("+7 (495) 000-00-%1").arg(id)), seen, kind, seconds,
                      QStringLiteral("1#"), QStringLiteral("rec-%1.wav").arg(id), nullptr));
}

// Posts the inserter and returns at once. A later settle(), or a load that settles, is what makes
// the row visible to checks.
void store(const HistoryEventConstPtr_t &event, int accountId)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(event, accountId));
}

// Records each loader signal as a ("max", id) or ("list", size) pair, in arrival order, and copies
// the delivered list into *events. The local receiver ends the connections when the function
// returns, after the queued answers have been delivered.
QList<QVariantList> loadSignals(int accountId, int lowerId, HistoryEventPtrList_t *events)
{
    auto *loader = new DBC_HistoryLoader(accountId, lowerId);
    QList<QVariantList> order;
    QObject receiver;
    QObject::connect(loader, &DBC_HistoryLoader::maxEventIdLoaded, &receiver, [&](int maxId) {
        order.append({QStringLiteral("max"), maxId});
    });
    QObject::connect(loader, &DBC_HistoryLoader::reloaded, &receiver, [&](const HistoryEventPtrList_t &list) {
        order.append({QStringLiteral("list"), list.size()});
        *events = list;
    });
    DatabaseThreadService::instanceExecuteCommand(loader);
    // Without waiting for the database thread first, processEvents could run before the loader
    // emits, and order would stay empty.
    settle();
    QCoreApplication::processEvents(); // the queued answers of the loader itself
    return order;
}

// Same wait as loadSignals. It keeps only the list; lowerId restricts the result to ids above it.
HistoryEventPtrList_t load(int accountId, int lowerId = 0)
{
    HistoryEventPtrList_t events;
    loadSignals(accountId, lowerId, &events);
    return events;
}

// Reduces events to their ids, so order and content compare as one list.
QList<qint64> ids(const HistoryEventPtrList_t &events)
{
    QList<qint64> result;
    for (const HistoryEventPtr_t &event : events)
        result.append(event->id());
    return result;
}
// One answer of the page loader. answered tells an unanswered request apart from an empty page,
// and end is passed back as the next request's starting position.
struct Page
{
    HistoryEventPtrList_t events;
    HistoryReadPosition end;
    bool complete = false;
    bool answered = false;
};

// Same wait pattern as loadSignals. The tests pass a limit of -1 to ask for every remaining row at
// once.
Page loadPage(int accountId, int limit, const HistoryReadPosition &after)
{
    Page page;
    auto *loader = new DBC_HistoryPageLoader(accountId, limit, after);
    QObject receiver;
    QObject::connect(
        loader, &DBC_HistoryPageLoader::pageLoaded, &receiver,
        [&page](const HistoryEventPtrList_t &events, const HistoryReadPosition &end, bool complete) {
            page = {events, end, complete, true};
        });
    DatabaseThreadService::instanceExecuteCommand(loader);
    settle();
    QCoreApplication::processEvents();
    return page;
}

// Rows as an earlier release or another tool may have left them: times
// that tie, rows without a time, a call with two detail rows.
bool storeRaw(InspectionConnection &inspect, qint64 id, const QVariant &time, int accountId = kAccountA,
              int detailRows = 1)
{
    // A null QVariant for time leaves event_time NULL. Returns false at the first failing
    // statement; rows already written stay.
    if (!inspect.exec(QStringLiteral("insert into events_history (event_id, event_time, event_kind, "
                                     "contact_phone, event_seen, account_id) values (?, ?, 0, '1', 1, ?)"),
                      {id, time, accountId}))
        return false;
    // With detailRows of 2, one event gets two detail rows (durations 10 and 11). The paging test
    // checks that such a call is still listed once.
    for (int row = 0; row < detailRows; ++row)
        if (!inspect.exec(QStringLiteral("insert into calls_history (event_id, event_kind, duration, dtmf, "
                                         "record_filename) values (?, 2, ?, '', '')"),
                          {id, 10 + row}))
            return false;
    return true;
}
} // namespace

class TestHistoryStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loaderGivesNewestFirstOnTheMainThread();
    void loaderWithoutAccountAnswersOnlyAnEmptyList();
    void durationsKeepWholeSeconds_data();
    void durationsKeepWholeSeconds();
    void eventsWithoutIdGetDistinctIdsFromTheDatabase();
    void duplicateIdStoresNeitherRow();
    void seenFlagsByIdAndByKind();
    void removersCascadeToCallDetails();
    void accountDeletionTakesItsHistory();
    void onlyCallsWithTheirDetailsAreLoaded();
    void pagesReadTheWholeListInOrder_data();
    void pagesReadTheWholeListInOrder();
    void changesBetweenPagesAreInTheNextPage();
    void historyIndexesAreAddedToAnEarlierFileKeepingItsRows();

private:
    // Database file path, shared by the database thread and every InspectionConnection. cleanup()
    // deletes it.
    QString m_path;
};

void TestHistoryStorage::initTestCase()
{
    // The isolated home ensures the file this test creates and deletes is not a real user
    // database.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestHistoryStorage::init()
{
    // Waits for the database thread before writing through a second connection, so both accounts
    // exist before any case stores history for them.
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QVERIFY(inspect.exec(
        QStringLiteral("insert into accounts (account_id, account_login) values (?, 'a'), (?, 'b')"),
        {kAccountA, kAccountB}));
}

void TestHistoryStorage::cleanup()
{
    // The database thread is released before the file is removed, so no connection still has it
    // open.
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestHistoryStorage::loaderGivesNewestFirstOnTheMainThread()
{
    // Ids are stored out of time order. Id 1 is newest (minute 30), then 2 (minute 10) and 3
    // (minute 5). Id 7 is B's, which is why the max is 7.
    store(call(3, 5), kAccountA);
    store(call(1, 30), kAccountA);
    store(call(2, 10), kAccountA);
    store(call(7, 0), kAccountB);
    HistoryEventPtrList_t events;
    const QList<QVariantList> order = loadSignals(kAccountA, 0, &events);
    // The largest id is that of the whole table, and comes first.
    QCOMPARE(order, (QList<QVariantList> {{QStringLiteral("max"), 7}, {QStringLiteral("list"), 3}}));
    // Newest first: 1, 2, 3. B's id 7 is not in A's list.
    QCOMPARE(ids(events), (QList<qint64> {1, 2, 3}));
    const auto *first = qobject_cast<const CallEvent *>(events.first().data());
    QVERIFY(first);
    // The event objects live on the main thread, so the GUI side may use them directly.
    QCOMPARE(first->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(QString(first->number()), QStringLiteral("+7 (495) 000-00-1"));
    QCOMPARE(first->time(), kNoon.addSecs(30 * 60));
    QCOMPARE(first->dtmf(), QStringLiteral("1#"));
    QCOMPARE(first->recordFileName(), QStringLiteral("rec-1.wav"));
    // lowerId 2 excludes ids 1 and 2, leaving only 3.
    QCOMPARE(ids(load(kAccountA, 2)), QList<qint64> {3});
}

void TestHistoryStorage::loaderWithoutAccountAnswersOnlyAnEmptyList()
{
    store(call(1, 0), kAccountA);
    // Starts non-empty, so the check below proves the loader overwrote it with an empty list.
    HistoryEventPtrList_t events {HistoryEventPtr_t()};
    const QList<QVariantList> order = loadSignals(-1, 0, &events);
    // For an account of -1 only the list signal comes; no max id is reported.
    QCOMPARE(order, (QList<QVariantList> {{QStringLiteral("list"), 0}}));
    QVERIFY(events.isEmpty());
}

void TestHistoryStorage::durationsKeepWholeSeconds_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QTime>("timeOfDay");
    // 3723 s is 1 h 2 min 3 s, so the time of day is 01:02:03.
    QTest::newRow("3723 s") << qint64(3723) << QTime(1, 2, 3);
    // 90000 s is 25 h. The time of day wraps past a day to 01:00:00, while durationSeconds keeps
    // all 90000.
    QTest::newRow("25 h") << qint64(90000) << QTime(1, 0, 0);
    QTest::newRow("zero") << qint64(0) << QTime(0, 0, 0);
}

void TestHistoryStorage::durationsKeepWholeSeconds()
{
    QFETCH(qint64, seconds);
    QFETCH(QTime, timeOfDay);
    // Both events share kNoon, so the larger id comes first: events.at(0) is id 2 and events.at(1)
    // is id 1.
    store(call(1, 0, seconds), kAccountA);
    // A time of day carries no more than a day; milliseconds are not kept.
    store(HistoryEventConstPtr_t(new CallEvent(2, kNoon, PhoneNumberString(QStringLiteral("1")), true,
                                               CallEvent::Received, QTime(1, 2, 3, 500), {}, {}, nullptr)),
          kAccountA);
    const HistoryEventPtrList_t events = load(kAccountA);
    QCOMPARE(events.size(), 2);
    const auto *stored = qobject_cast<const CallEvent *>(events.at(1).data());
    QCOMPARE(stored->durationSeconds(), seconds);
    QCOMPARE(stored->duration(), timeOfDay);
    // Event 2 was built from 01:02:03.500; the half second is dropped, giving 3723 s.
    QCOMPARE(qobject_cast<const CallEvent *>(events.at(0).data())->durationSeconds(), 3723);
    InspectionConnection inspect(m_path);
    // The column holds whole seconds, even beyond a day.
    QCOMPARE(
        inspect.scalar(QStringLiteral("select duration from calls_history where event_id=1")).toLongLong(),
        seconds);
}

void TestHistoryStorage::eventsWithoutIdGetDistinctIdsFromTheDatabase()
{
    // Account B's id 41 is the table's largest, so ids assigned for A continue from it: 42, 43,
    // 44.
    store(call(41, 0), kAccountB);
    QList<qint64> storedIds;
    QObject receiver;
    for (int n = 0; n < 3; ++n) {
        auto *inserter = new DBC_HistoryInserter(call(0, n), kAccountA);
        // The connection is made before the command is posted, so no stored signal is missed.
        connect(inserter, &DBC_HistoryInserter::stored, &receiver, [&](qint64 id) { storedIds.append(id); });
        DatabaseThreadService::instanceExecuteCommand(inserter);
    }
    QTRY_COMPARE_WITH_TIMEOUT(storedIds.size(), 3, kTimeoutMs);
    QCOMPARE(storedIds, (QList<qint64> {42, 43, 44}));
    // Minutes 0, 1 and 2 give 42, 43 and 44 increasing times, so the newest-first list is 44, 43,
    // 42.
    QCOMPARE(ids(load(kAccountA)), (QList<qint64> {44, 43, 42}));
}

void TestHistoryStorage::duplicateIdStoresNeitherRow()
{
    store(call(5, 0), kAccountA);
    auto *duplicate = new DBC_HistoryInserter(call(5, 1), kAccountA);
    // A spy on stored shows that the failed insert reports no id.
    QSignalSpy stored(duplicate, &DBC_HistoryInserter::stored);
    // The call is lost from the history: a warning says where and why.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("DatabaseQueries::addHistoryEvent\\(.*\\) const .*UNIQUE")));
    // ignoreMessage is registered before the command runs. The expected warning is then consumed,
    // and QTest fails the case if it never appears.
    DatabaseThreadService::instanceExecuteCommand(duplicate);
    QVERIFY(settle());
    QVERIFY(stored.isEmpty());
    InspectionConnection inspect(m_path);
    // One row in each table, both from the first store: the failed insert left no detail row
    // behind.
    QCOMPARE(inspect.count(QStringLiteral("events_history")), 1);
    QCOMPARE(inspect.count(QStringLiteral("calls_history")), 1);
}

void TestHistoryStorage::seenFlagsByIdAndByKind()
{
    // All four are unseen missed calls; id 4 belongs to B.
    store(call(1, 0, 0, false, CallEvent::Missed), kAccountA);
    store(call(2, 1, 0, false, CallEvent::Missed), kAccountA);
    store(call(3, 2, 0, false, CallEvent::Missed), kAccountA);
    store(call(4, 3, 0, false, CallEvent::Missed), kAccountB);
    InspectionConnection inspect(m_path);
    const QString seenIds = QStringLiteral("select group_concat(event_id) from (select event_id from "
                                           "events_history where event_seen=1 order by event_id)");

    // Matched by id alone: call(3, 0) has a different time from the stored id 3 and is still
    // marked.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEventConstPtrList_t {call(1, 0), call(3, 0)}, true));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));

    // Account -1 changes nothing.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistorySeenUpdater(HistoryEvent::Calls, -1));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));

    // All of A's calls become seen, including 2. B's id 4 stays unseen.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistorySeenUpdater(HistoryEvent::Calls, kAccountA));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,2,3"));

    // Passing false clears the flag again, for id 2 only.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEventConstPtrList_t {call(2, 0)}, false));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));
    // A's load order is 3, 2, 1 (minutes 2, 1, 0), so at(1) is id 2.
    QVERIFY(!load(kAccountA).at(1)->isSeen());
}

void TestHistoryStorage::removersCascadeToCallDetails()
{
    for (int id = 1; id <= 4; ++id)
        store(call(id, id), kAccountA);
    store(call(5, 0), kAccountB);
    // Removing events 1 and 3 also removes their detail rows.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(QList<int> {1, 3}));
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from calls_history order by event_id")),
             (QList<QVariantList> {{2}, {4}, {5}}));

    // Account -1 removes nothing. Both removers are posted before a single settle(); the second
    // leaves only B's id 5.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(HistoryEvent::Calls, -1));
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(HistoryEvent::Calls, kAccountA));
    QVERIFY(settle());
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from events_history")),
             (QList<QVariantList> {{5}}));
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from calls_history")), (QList<QVariantList> {{5}}));
}

void TestHistoryStorage::accountDeletionTakesItsHistory()
{
    store(call(1, 0), kAccountA);
    store(call(2, 0), kAccountB);
    // Runs the query directly on the database thread instead of through a command.
    QVERIFY(runOnDatabaseThread([] { DatabaseQueries().deleteAccount(kAccountA); }));
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from calls_history")), (QList<QVariantList> {{2}}));
    // The deleted id 1 no longer counts; the largest remaining id is B's 2.
    auto *getter = new DBC_HistoryMaxIdGetter;
    QSignalSpy maxId(getter, &DBC_HistoryMaxIdGetter::maxEventIdLoaded);
    DatabaseThreadService::instanceExecuteCommand(getter);
    QTRY_COMPARE_WITH_TIMEOUT(maxId.size(), 1, kTimeoutMs);
    QCOMPARE(maxId.first().first().toInt(), 2);
}

void TestHistoryStorage::onlyCallsWithTheirDetailsAreLoaded()
{
    store(call(1, 0), kAccountA);
    InspectionConnection inspect(m_path);
    // A message, another kind and a call whose details are missing.
    for (const auto &[id, kind] : {std::pair {2, 1}, std::pair {3, 2}, std::pair {4, 0}})
        QVERIFY(
            inspect.exec(QStringLiteral("insert into events_history (event_id, event_time, event_kind, "
                                        "contact_phone, event_seen, account_id) values (?, 0, ?, '1', 1, ?)"),
                         {id, kind, kAccountA}));
    // Only the kind-0 row that has a detail row is loaded.
    QCOMPARE(ids(load(kAccountA)), QList<qint64> {1});
}

void TestHistoryStorage::pagesReadTheWholeListInOrder_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("indexed");
    // Limits 1, 2, 3, 7 and 100 cover one row per page, uneven last pages, an exact fit and one
    // page for all seven rows.
    for (const int limit : {1, 2, 3, 7, 100})
        QTest::addRow("pages of %d", limit) << limit << true;
    // A file whose indexes could not be made reads the same.
    for (const int limit : {2, 100})
        QTest::addRow("pages of %d, no indexes", limit) << limit << false;
}

void TestHistoryStorage::pagesReadTheWholeListInOrder()
{
    QFETCH(int, limit);
    QFETCH(bool, indexed);
    {
        InspectionConnection inspect(m_path);
        if (!indexed) {
            // Both history indexes are dropped so the same reads run without them.
            QVERIFY(inspect.exec(QStringLiteral("drop index calls_history_event_id_idx")));
            QVERIFY(inspect.exec(QStringLiteral("drop index events_history_account_kind_time_idx")));
        }
        const QVariant none;
        for (const auto &[id, time] :
             {std::pair {1, QVariant(100)}, std::pair {2, QVariant(300)}, std::pair {3, QVariant(300)},
              std::pair {4, none}, std::pair {5, QVariant(200)}, std::pair {6, none},
              std::pair {7, QVariant(300)}})
            QVERIFY(storeRaw(inspect, id, time, kAccountA, id == 5 ? 2 : 1));
        // Account B's row at time 250 must not appear between A's rows at 300 and 200.
        QVERIFY(storeRaw(inspect, 8, 250, kAccountB));
    }
    // The latest first, the larger id first between equal times, rows
    // without a time last; each call once.
    const QList<qint64> expected {7, 3, 2, 5, 1, 6, 4};
    QCOMPARE(ids(load(kAccountA)), expected);

    QList<qint64> read;
    HistoryReadPosition position;
    int pages = 0;
    // Stops after expected.size() + 1 pages, so a loader that never reports completion fails the
    // comparison instead of looping.
    for (bool complete = false; !complete && pages <= expected.size(); ++pages) {
        const Page page = loadPage(kAccountA, limit, position);
        QVERIFY(page.answered);
        // No page may hold more rows than its limit.
        QVERIFY(page.events.size() <= limit);
        read += ids(page.events);
        position = page.end;
        complete = page.complete;
    }
    QCOMPARE(read, expected);
    // Only a short or empty page reports completion. Limit 1 gives 8 pages (the last empty), limit
    // 2 gives 4 (2, 2, 2, 1), limit 3 gives 3, limit 7 gives 2 (7 rows, then empty) and limit 100
    // gives 1.
    QCOMPARE(pages, int(expected.size()) / limit + 1);
    // Every call at once, and nothing after the last.
    QCOMPARE(ids(loadPage(kAccountA, -1, HistoryReadPosition()).events), expected);
    // Reading from the final position again yields nothing, and the position does not move.
    const Page after = loadPage(kAccountA, limit, position);
    QVERIFY(after.complete);
    QVERIFY(after.events.isEmpty());
    QCOMPARE(after.end.eventId, position.eventId);
}

void TestHistoryStorage::changesBetweenPagesAreInTheNextPage()
{
    for (int id = 1; id <= 4; ++id)
        store(call(id, id), kAccountA);
    // Minutes 1 to 4 make ids 4 and 3 the first page.
    const Page first = loadPage(kAccountA, 2, HistoryReadPosition());
    QCOMPARE(ids(first.events), (QList<qint64> {4, 3}));
    QVERIFY(!first.complete);
    // A call stored meanwhile is newer than the page: the list's top takes
    // it, not the rest. A call deleted meanwhile is not read.
    store(call(5, 10), kAccountA);
    // Not settled here; loadPage's settle() waits for this remover too.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(QList<int> {1}));
    const Page rest = loadPage(kAccountA, -1, first.end);
    QCOMPARE(ids(rest.events), QList<qint64> {2});
    QVERIFY(rest.complete);
}

void TestHistoryStorage::historyIndexesAreAddedToAnEarlierFileKeepingItsRows()
{
    store(call(1, 0), kAccountA);
    QVERIFY(settle());
    const QString indexes = QStringLiteral(
        "select group_concat(name) from (select name from sqlite_master "
        "where type = 'index' and tbl_name in ('events_history', 'calls_history') order by name)");
    // Both index names in name order, as the group_concat query joins them.
    const QString both = QStringLiteral("calls_history_event_id_idx,events_history_account_kind_time_idx");
    {
        InspectionConnection inspect(m_path);
        QCOMPARE(inspect.scalar(indexes).toString(), both);
    }
    // Closes the database thread's connection, so the indexes are dropped in a file nothing else
    // has open.
    DatabaseThreadService::release();
    {
        // The file as an earlier release left it.
        InspectionConnection inspect(m_path);
        QVERIFY(inspect.exec(QStringLiteral("drop index calls_history_event_id_idx")));
        QVERIFY(inspect.exec(QStringLiteral("drop index events_history_account_kind_time_idx")));
    }
    // Opened again: the indexes are back, the rows and the version untouched.
    QCOMPARE(ids(load(kAccountA)), QList<qint64> {1});
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.scalar(indexes).toString(), both);
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from calls_history")).toInt(), 1);
    QCOMPARE(inspect.scalar(QStringLiteral("select major_id || '.' || minor_id from version")).toString(),
             QStringLiteral("4.7"));
    // The statements of the history find their rows through them, unsorted.
    for (const auto &[statement, index] :
         {std::pair {QStringLiteral("select duration from calls_history where event_id = 1"),
                     QStringLiteral("calls_history_event_id_idx")},
          std::pair {QStringLiteral("select event_id from events_history where account_id = 1 and "
                                    "event_kind = 0 order by event_time desc, event_id desc limit 10"),
                     QStringLiteral("events_history_account_kind_time_idx")}}) {
        QStringList details;
        // Column 3 of an EXPLAIN QUERY PLAN row is SQLite's detail text.
        for (const QVariantList &row : inspect.rows(QStringLiteral("explain query plan ") + statement))
            details << row.value(3).toString();
        const QString plan = details.join(QLatin1String("; "));
        QVERIFY2(plan.contains(index), qPrintable(plan));
        // A TEMP B-TREE step would mean SQLite sorts the rows separately instead of reading them
        // in index order.
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }
}

QTEST_GUILESS_MAIN(TestHistoryStorage)
#include "tst_historystorage.moc"
