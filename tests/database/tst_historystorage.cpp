#include "callevent.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databasethreadtestsupport.h"
#include "dbc_historyinserter.h"
#include "dbc_historyloader.h"
#include "dbc_historymaxidgetter.h"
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
constexpr int kAccountA = 1;
constexpr int kAccountB = 2;
const QDateTime kNoon = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

HistoryEventConstPtr_t call(qint64 id, int minutesAfterNoon, qint64 seconds = 60, bool seen = true,
                            CallEvent::CallKind kind = CallEvent::Dialed)
{
    return HistoryEventConstPtr_t(
        new CallEvent(id, kNoon.addSecs(minutesAfterNoon * 60),
                      PhoneNumberString(QStringLiteral("+7 (495) 000-00-%1").arg(id)), seen, kind, seconds,
                      QStringLiteral("1#"), QStringLiteral("rec-%1.wav").arg(id), nullptr));
}

void store(const HistoryEventConstPtr_t &event, int accountId)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(event, accountId));
}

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
    settle();
    QCoreApplication::processEvents(); // the queued answers of the loader itself
    return order;
}

HistoryEventPtrList_t load(int accountId, int lowerId = 0)
{
    HistoryEventPtrList_t events;
    loadSignals(accountId, lowerId, &events);
    return events;
}

QList<qint64> ids(const HistoryEventPtrList_t &events)
{
    QList<qint64> result;
    for (const HistoryEventPtr_t &event : events)
        result.append(event->id());
    return result;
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

private:
    QString m_path;
};

void TestHistoryStorage::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestHistoryStorage::init()
{
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QVERIFY(inspect.exec(
        QStringLiteral("insert into accounts (account_id, account_login) values (?, 'a'), (?, 'b')"),
        {kAccountA, kAccountB}));
}

void TestHistoryStorage::cleanup()
{
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestHistoryStorage::loaderGivesNewestFirstOnTheMainThread()
{
    store(call(3, 5), kAccountA);
    store(call(1, 30), kAccountA);
    store(call(2, 10), kAccountA);
    store(call(7, 0), kAccountB);
    HistoryEventPtrList_t events;
    const QList<QVariantList> order = loadSignals(kAccountA, 0, &events);
    // The largest id is that of the whole table, and comes first.
    QCOMPARE(order, (QList<QVariantList> {{QStringLiteral("max"), 7}, {QStringLiteral("list"), 3}}));
    QCOMPARE(ids(events), (QList<qint64> {1, 2, 3}));
    const auto *first = qobject_cast<const CallEvent *>(events.first().data());
    QVERIFY(first);
    QCOMPARE(first->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(QString(first->number()), QStringLiteral("+7 (495) 000-00-1"));
    QCOMPARE(first->time(), kNoon.addSecs(30 * 60));
    QCOMPARE(first->dtmf(), QStringLiteral("1#"));
    QCOMPARE(first->recordFileName(), QStringLiteral("rec-1.wav"));
    QCOMPARE(ids(load(kAccountA, 2)), QList<qint64> {3});
}

void TestHistoryStorage::loaderWithoutAccountAnswersOnlyAnEmptyList()
{
    store(call(1, 0), kAccountA);
    HistoryEventPtrList_t events {HistoryEventPtr_t()};
    const QList<QVariantList> order = loadSignals(-1, 0, &events);
    QCOMPARE(order, (QList<QVariantList> {{QStringLiteral("list"), 0}}));
    QVERIFY(events.isEmpty());
}

void TestHistoryStorage::durationsKeepWholeSeconds_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QTime>("timeOfDay");
    QTest::newRow("3723 s") << qint64(3723) << QTime(1, 2, 3);
    QTest::newRow("25 h") << qint64(90000) << QTime(1, 0, 0);
    QTest::newRow("zero") << qint64(0) << QTime(0, 0, 0);
}

void TestHistoryStorage::durationsKeepWholeSeconds()
{
    QFETCH(qint64, seconds);
    QFETCH(QTime, timeOfDay);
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
    QCOMPARE(qobject_cast<const CallEvent *>(events.at(0).data())->durationSeconds(), 3723);
    InspectionConnection inspect(m_path);
    QCOMPARE(
        inspect.scalar(QStringLiteral("select duration from calls_history where event_id=1")).toLongLong(),
        seconds);
}

void TestHistoryStorage::eventsWithoutIdGetDistinctIdsFromTheDatabase()
{
    store(call(41, 0), kAccountB);
    QList<qint64> storedIds;
    QObject receiver;
    for (int n = 0; n < 3; ++n) {
        auto *inserter = new DBC_HistoryInserter(call(0, n), kAccountA);
        connect(inserter, &DBC_HistoryInserter::stored, &receiver, [&](qint64 id) { storedIds.append(id); });
        DatabaseThreadService::instanceExecuteCommand(inserter);
    }
    QTRY_COMPARE_WITH_TIMEOUT(storedIds.size(), 3, kTimeoutMs);
    QCOMPARE(storedIds, (QList<qint64> {42, 43, 44}));
    QCOMPARE(ids(load(kAccountA)), (QList<qint64> {44, 43, 42}));
}

void TestHistoryStorage::duplicateIdStoresNeitherRow()
{
    store(call(5, 0), kAccountA);
    auto *duplicate = new DBC_HistoryInserter(call(5, 1), kAccountA);
    QSignalSpy stored(duplicate, &DBC_HistoryInserter::stored);
    // The call is lost from the history: a warning says where and why.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("DatabaseQueries::addHistoryEvent\\(.*\\) const .*UNIQUE")));
    DatabaseThreadService::instanceExecuteCommand(duplicate);
    QVERIFY(settle());
    QVERIFY(stored.isEmpty());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.count(QStringLiteral("events_history")), 1);
    QCOMPARE(inspect.count(QStringLiteral("calls_history")), 1);
}

void TestHistoryStorage::seenFlagsByIdAndByKind()
{
    store(call(1, 0, 0, false, CallEvent::Missed), kAccountA);
    store(call(2, 1, 0, false, CallEvent::Missed), kAccountA);
    store(call(3, 2, 0, false, CallEvent::Missed), kAccountA);
    store(call(4, 3, 0, false, CallEvent::Missed), kAccountB);
    InspectionConnection inspect(m_path);
    const QString seenIds = QStringLiteral("select group_concat(event_id) from (select event_id from "
                                           "events_history where event_seen=1 order by event_id)");

    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEventConstPtrList_t {call(1, 0), call(3, 0)}, true));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));

    DatabaseThreadService::instanceExecuteCommand(new DBC_HistorySeenUpdater(HistoryEvent::Calls, -1));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));

    DatabaseThreadService::instanceExecuteCommand(new DBC_HistorySeenUpdater(HistoryEvent::Calls, kAccountA));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,2,3"));

    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEventConstPtrList_t {call(2, 0)}, false));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(seenIds).toString(), QStringLiteral("1,3"));
    QVERIFY(!load(kAccountA).at(1)->isSeen());
}

void TestHistoryStorage::removersCascadeToCallDetails()
{
    for (int id = 1; id <= 4; ++id)
        store(call(id, id), kAccountA);
    store(call(5, 0), kAccountB);
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(QList<int> {1, 3}));
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from calls_history order by event_id")),
             (QList<QVariantList> {{2}, {4}, {5}}));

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
    QVERIFY(runOnDatabaseThread([] { DatabaseQueries().deleteAccount(kAccountA); }));
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.rows(QStringLiteral("select event_id from calls_history")), (QList<QVariantList> {{2}}));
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
    QCOMPARE(ids(load(kAccountA)), QList<qint64> {1});
}

QTEST_GUILESS_MAIN(TestHistoryStorage)
#include "tst_historystorage.moc"
