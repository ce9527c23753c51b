// The history manager against a real database file: what it loads for the
// current account, where new calls go, and what marking seen stores.
#include "../database/databasetestsupport.h"
#include "../database/databasethreadtestsupport.h"
#include "accountbase.h"
#include "aggregatecallsmodel.h"
#include "callevent.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dbc_historyinserter.h"
#include "historymanager.h"
#include "historymodel.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace DatabaseThreadTestSupport;

namespace {
// Account ids seeded by init(). Account A gets calls 1, 2 and 4, and account B gets call 3.
constexpr int kAccountA = 1;
constexpr int kAccountB = 2;
// A fixed UTC base time, so expected date-times such as kNoon.addSecs(60) compare exactly.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Builds a received or given-kind call that starts minutesAfterNoon minutes after kNoon and lasts
// 30 seconds. Its number is "+7495000000" followed by the id, so id 7 gives "+74950000007" and
// each id has its own party.
HistoryEventPtr_t call(qint64 id, int minutesAfterNoon, bool seen = false,
                       CallEvent::CallKind kind = CallEvent::Received)
{
    return HistoryEventPtr_t(new CallEvent(id, kNoon.addSecs(minutesAfterNoon * 60),
                                           PhoneNumberString(QStringLiteral("+7495000000%1").arg(id)), seen,
                                           kind, 30, QString(), QString(), nullptr));
}

// Reads the EventIdRole of each row from top to bottom, so a comparison checks both which events
// are shown and their order.
QList<qint64> rowIds(const HistoryModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), HistoryModel::EventIdRole).toLongLong());
    return ids;
}
} // namespace

// Each test builds its own HistoryManager over the database file that init() seeded. The manager
// asks the lambda for the current account, which returns m_current.
class tst_HistoryManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void reloadShowsTheCurrentAccountsHistory_data();
    void reloadShowsTheCurrentAccountsHistory();
    void newCallsGoOnTopAndCountOnTheLargestId();
    void seenAllCallsIsStoredAndShown();
    void rolesOfACallRow();
    void groupedRowsFollowTheFlatHistory();
    void deletionsAreStoredAndShown();
    void signOutAndAccountSwitchEmptyTheHistory();
    void newlyStoredEventsAndSeenFlagsOfSomeCalls();
    void aLongHistoryShowsItsNewestCallsFirstAndTheRestBelow();
    void olderCallsStillOnTheirWayComeInSeen();

private:
    // Asks the manager to load again and waits up to kTimeoutMs for the flat model's reset. It
    // returns false on timeout, so QVERIFY(reload(...)) fails the test.
    bool reload(HistoryManager &manager);
    bool insertOlderCalls(int count);
    // The account the manager's lambda reports. While it is null the manager has no current
    // account. cleanup() resets it.
    QSharedPointer<const Model::Accounts::Base> m_current;
    // The database file used by every test. cleanup() deletes it, so each init() starts from an
    // empty file.
    QString m_path;
};

void tst_HistoryManager::initTestCase()
{
    // The home must be isolated before DatabasePath::get() is read, because cleanup() removes the
    // file at that path.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void tst_HistoryManager::init()
{
    // The account rows go in through a direct connection and the events through the database
    // thread. Both settle() calls must succeed before a test reads anything.
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QVERIFY(inspect.exec(
        QStringLiteral("insert into accounts (account_id, account_login) values (?, 'a'), (?, 'b')"),
        {kAccountA, kAccountB}));
    // Minutes after noon: id 1 at 0, id 2 at 10, id 4 at 20 for A, and id 3 at 5 for B. A's
    // newest-first order is therefore 4, 2, 1.
    for (const auto &[event, account] :
         {std::pair {call(1, 0), kAccountA}, std::pair {call(2, 10), kAccountA},
          std::pair {call(3, 5), kAccountB}, std::pair {call(4, 20), kAccountA}})
        DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(event, account));
    QVERIFY(settle());
}

void tst_HistoryManager::cleanup()
{
    // The account pointer is dropped and the database service released before the file is removed.
    m_current.reset();
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

bool tst_HistoryManager::reload(HistoryManager &manager)
{
    QSignalSpy reset(manager.history(), &QAbstractItemModel::modelReset);
    manager.onContactsReloaded();
    return reset.wait(kTimeoutMs);
}

void tst_HistoryManager::reloadShowsTheCurrentAccountsHistory_data()
{
    QTest::addColumn<int>("accountId");
    QTest::addColumn<QList<qint64>>("rows");
    QTest::newRow("newest first, own events only") << kAccountA << QList<qint64> {4, 2, 1};
    QTest::newRow("other account") << kAccountB << QList<qint64> {3};
    // With -1 the test leaves m_current null, so the load shows no rows at all.
    QTest::newRow("no current account") << -1 << QList<qint64> {};
}

void tst_HistoryManager::reloadShowsTheCurrentAccountsHistory()
{
    QFETCH(int, accountId);
    QFETCH(QList<qint64>, rows);
    if (accountId >= 0) {
        auto account = QSharedPointer<Model::Accounts::Base>::create();
        account->setId(accountId);
        m_current = account;
    }
    HistoryManager manager([this] { return m_current; });
    // Rows of an earlier account are replaced, not kept.
    manager.addHistoryEvent(call(99, 30));
    // Call 99 added before the load must be gone afterwards. The load replaces the rows instead of
    // merging into them.
    QVERIFY(reload(manager));
    QCOMPARE(rowIds(*manager.historyModel()), rows);
    // maxEventId() is 4 for account B too, even though B shows only id 3. The largest id counts
    // across the whole table, not just the current account's rows.
    if (accountId >= 0)
        QCOMPARE(manager.maxEventId(), 4);
}

void tst_HistoryManager::newCallsGoOnTopAndCountOnTheLargestId()
{
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));

    QSignalSpy inserted(manager.history(), &QAbstractItemModel::rowsInserted);
    // Recorded later but started earlier: the top all the same until the next
    // reload orders by start time.
    manager.addHistoryEvent(call(5, -60));
    // A null event adds nothing, so exactly one rowsInserted is seen. Its first-row argument is 0.
    manager.addHistoryEvent(nullptr);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(rowIds(*manager.historyModel()), (QList<qint64> {5, 4, 2, 1}));
    // The largest id follows the event just added: 4 before it, 5 after it.
    QCOMPARE(manager.maxEventId(), 5);
}

void tst_HistoryManager::seenAllCallsIsStoredAndShown()
{
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));
    HistoryModel &model = *manager.historyModel();
    // Row 1 seen already: one change over rows 0 to 2 all the same.
    model.item(1)->setSeen(true);

    // The spy starts after the direct setSeen above, so it counts only what setSeenAllCalls
    // announces.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    manager.setSeenAllCalls();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(model.data(model.index(row), HistoryModel::SeenFlagRole).toBool());

    // The seen flags are stored through the database thread, so the file is read only after
    // settle().
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    const QString unseen =
        QStringLiteral("select count(*) from events_history where account_id = ? and event_seen = 0");
    QCOMPARE(inspect.scalar(unseen, {kAccountA}).toInt(), 0);
    // Account B's call 3 stays unseen: marking seen touches only the current account's events.
    QCOMPARE(inspect.scalar(unseen, {kAccountB}).toInt(), 1);

    // Again from the database: the flags were stored, not only shown.
    QVERIFY(reload(manager));
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(model.data(model.index(row), HistoryModel::SeenFlagRole).toBool());
}

void tst_HistoryManager::rolesOfACallRow()
{
    // No current account and no reload: addHistoryEvent still shows the call on its own row 0.
    HistoryManager manager([] { return QSharedPointer<const Model::Accounts::Base>(); });
    manager.addHistoryEvent(call(7, 1, true, CallEvent::Missed));
    const HistoryModel &model = *manager.historyModel();
    const QModelIndex row = model.index(0);
    QCOMPARE(model.data(row, HistoryModel::DateTimeRole).toDateTime(), kNoon.addSecs(60));
    QCOMPARE(model.data(row, HistoryModel::ContactNumberRole).toString(), QStringLiteral("+74950000007"));
    QCOMPARE(model.data(row, HistoryModel::EventKindRole).toInt(), int(HistoryEvent::Calls));
    QCOMPARE(model.data(row, HistoryModel::CallEventKindRole).toInt(), int(CallEvent::Missed));
    // The 30-second duration from call() comes back as a QTime of 0:00:30.
    QCOMPARE(model.data(row, HistoryModel::CallEventDurationRole).toTime(), QTime(0, 0, 30));
    // A role past the last known one, and a row that does not exist, both give an invalid
    // QVariant.
    QVERIFY(!model.data(row, HistoryModel::CallEventKindRole + 1).isValid());
    QVERIFY(!model.data(model.index(1), HistoryModel::EventIdRole).isValid());
    QCOMPARE(model.roleNames().value(HistoryModel::SeenFlagRole), QByteArrayLiteral("seen_flag"));
}

void tst_HistoryManager::groupedRowsFollowTheFlatHistory()
{
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    // The tester is attached before the load, so it checks every reset and insert the grouped
    // model emits.
    QAbstractItemModelTester tester(manager.aggregateCallsHistory(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(reload(manager));
    const AggregateCallsModel &grouped = *manager.aggregateCallsModel();
    // Ids 4, 2 and 1 have different numbers, so each forms its own group.
    QCOMPARE(grouped.rowCount(), 3);

    // A new call of the newest row's party on its day joins that row.
    const HistoryEventPtr_t again(new CallEvent(10, kNoon.addSecs(25 * 60),
                                                PhoneNumberString(QStringLiteral("+74950000004")), false,
                                                CallEvent::Missed, 0, QString(), QString(), nullptr));
    manager.addHistoryEvent(again);
    QCOMPARE(grouped.rowCount(), 3);
    QCOMPARE(grouped.index(0, 0).data(AggregateHistoryModelBase::RoleCount).toInt(), 2);
    QCOMPARE(grouped.index(0, 0).data(AggregateHistoryModelBase::RoleEventKind).toInt(),
             int(CallEvent::Missed));

    // Marking seen: the grouped model reads the flat model's flags and
    // announces all its rows once.
    QSignalSpy changed(manager.aggregateCallsHistory(), &QAbstractItemModel::dataChanged);
    manager.setSeenAllCalls();
    QCOMPARE(changed.size(), 1);
    // The one change ends at row 2, the last of the three groups.
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
    QVERIFY(grouped.index(0, 0).data(AggregateHistoryModelBase::RoleEventSeen).toBool());
}

void tst_HistoryManager::deletionsAreStoredAndShown()
{
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));
    AggregateCallsModel &grouped = *manager.aggregateCallsModel();

    // Deleting by id: id 2 leaves 4 and 1 shown, and its group goes too.
    manager.deleteEventsFromHistory(QList<int> {2});
    QCOMPARE(rowIds(*manager.historyModel()), (QList<qint64> {4, 1}));
    QCOMPARE(grouped.rowCount(), 2);
    // The rows the user picked, whole groups.
    grouped.switchDeleteFlag(0);
    manager.deleteEventsFromHistory(grouped.getToDeleteHistoryList());
    QCOMPARE(rowIds(*manager.historyModel()), QList<qint64> {1});
    QCOMPARE(grouped.rowCount(), 1);

    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    const QString stored = QStringLiteral("select count(*) from events_history where account_id = ?");
    // Only call 1 of account A is left in the file.
    QCOMPARE(inspect.scalar(stored, {kAccountA}).toInt(), 1);
    // The call-detail rows of deleted events are gone as well, not just the event rows.
    QCOMPARE(
        inspect.scalar(QStringLiteral("select count(*) from calls_history where event_id in (2, 4)")).toInt(),
        0);

    // Deleting every call empties both lists and A's stored events. B's call 3 stays in the file.
    manager.deleteEventsFromHistoryByKind(HistoryEvent::Calls);
    QCOMPARE(manager.historyModel()->rowCount(), 0);
    QCOMPARE(grouped.rowCount(), 0);
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(stored, {kAccountA}).toInt(), 0);
    QCOMPARE(inspect.scalar(stored, {kAccountB}).toInt(), 1);
}

// The calls of an account are not shown to the next one: signing out empties
// both lists, and so does switching to another account, even while the first
// account's history is still on its way from the database.
void tst_HistoryManager::signOutAndAccountSwitchEmptyTheHistory()
{
    auto alice = QSharedPointer<Model::Accounts::Base>::create();
    alice->setId(kAccountA);
    auto bob = QSharedPointer<Model::Accounts::Base>::create();
    bob->setId(kAccountB);
    m_current = alice;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));
    QCOMPARE(manager.historyModel()->rowCount(), 3);

    // The same account again: nothing to drop.
    manager.followCurrentAccount();
    QCOMPARE(manager.historyModel()->rowCount(), 3);

    m_current = bob;
    manager.followCurrentAccount();
    QCOMPARE(manager.historyModel()->rowCount(), 0);
    QCOMPARE(manager.aggregateCallsModel()->rowCount(), 0);

    // A load asked for alice, answered after the switch to bob: dropped.
    m_current = alice;
    manager.onContactsReloaded();
    m_current = bob;
    manager.followCurrentAccount();
    QVERIFY(settle());
    // After settle(), a short extra wait gives the late answer for alice time to arrive before
    // checking that it was dropped.
    QTest::qWait(50);
    QCOMPARE(manager.historyModel()->rowCount(), 0);

    // Loading for bob now shows only his call 3.
    QVERIFY(reload(manager));
    QCOMPARE(rowIds(*manager.historyModel()), QList<qint64> {3});
    // clear() empties both lists without a new current account.
    manager.clear();
    QCOMPARE(manager.historyModel()->rowCount(), 0);
    QCOMPARE(manager.aggregateCallsModel()->rowCount(), 0);
}

// Events stored since the last load come on top, newest first; marking some
// calls seen or unseen is stored and shown in both lists.
void tst_HistoryManager::newlyStoredEventsAndSeenFlagsOfSomeCalls()
{
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));
    // These events are stored behind the manager's back. Call 7 belongs to account B.
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(call(5, 40), kAccountA));
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(call(6, 50), kAccountA));
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(call(7, 60), kAccountB));
    QVERIFY(settle());
    QSignalSpy inserted(manager.history(), &QAbstractItemModel::rowsInserted);
    // Only A's calls 5 and 6 come in, one insertion each, placed above the loaded rows as 6, 5.
    // Yet maxEventId() becomes 7, B's id.
    manager.loadNewEventsFromDb();
    QTRY_COMPARE_WITH_TIMEOUT(inserted.size(), 2, kTimeoutMs);
    QCOMPARE(rowIds(*manager.historyModel()), (QList<qint64> {6, 5, 4, 2, 1}));
    QCOMPARE(manager.aggregateCallsModel()->rowCount(), 5);
    QCOMPARE(manager.maxEventId(), 7);

    // These are copies that share only their ids with the shown calls 5 and 1, at other times.
    // Marking goes by id.
    const HistoryEventConstPtrList_t some {call(5, 0), call(1, 0)};
    QSignalSpy groupsChanged(manager.aggregateCallsHistory(), &QAbstractItemModel::dataChanged);
    manager.setSeenEventHistory(some, true);
    QCOMPARE(groupsChanged.size(), 1);
    // The groups are ordered 6, 5, 4, 2, 1, so ids 5 and 1 sit on rows 1 and 4. The one change
    // spans rows 1 to 4, unchanged rows included.
    QCOMPARE(groupsChanged.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(groupsChanged.first().at(1).toModelIndex().row(), 4);
    QVERIFY(
        manager.aggregateCallsModel()->index(1, 0).data(AggregateHistoryModelBase::RoleEventSeen).toBool());
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    // Across all accounts, only events 1 and 5 are stored as seen.
    QCOMPARE(
        inspect
            .scalar(QStringLiteral("select group_concat(event_id) from events_history where event_seen = 1 "
                                   "order by event_id"))
            .toString(),
        QStringLiteral("1,5"));
}

bool tst_HistoryManager::insertOlderCalls(int count)
{
    // Runs of three calls with one party, older than the four of init(),
    // every other one unseen.
    InspectionConnection inspect(m_path);
    // The recursive query yields the ids 100 to 100 + count - 1. For example, a count of 3 gives
    // 100, 101 and 102.
    const QString numbers = QStringLiteral(
        "with recursive n(i) as (select 100 union all select i + 1 from n where i < 100 + %1 - 1) ");
    // Each event time is 1000 plus its id. Phones group by id / 3, so 100 and 101 share one party
    // and 102 to 104 the next. Even ids are unseen, and the call kind is id % 3. The detail rows
    // are inserted only if the events went in.
    return inspect.exec(numbers.arg(count)
                            + QStringLiteral("insert into events_history (event_id, event_time, event_kind, "
                                             "contact_phone, event_seen, account_id) select i, 1000 + i, 0, "
                                             "'+7495' || (i / 3), i % 2, ? from n"),
                        {kAccountA})
        && inspect.exec(numbers.arg(count)
                        + QStringLiteral("insert into calls_history (event_id, event_kind, duration, dtmf, "
                                         "record_filename) select i, i % 3, 5, '', '' from n"));
}

// The user opens the calls tab while the older calls are still being read:
// the parts on their way were read before the calls were marked seen, and
// come in seen all the same.
void tst_HistoryManager::olderCallsStillOnTheirWayComeInSeen()
{
    // 250 calls more than the first screen, so that later parts must still be read after the first
    // one.
    constexpr int kCalls = HistoryManager::firstScreenCalls + 250;
    QVERIFY(insertOlderCalls(kCalls));
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    QVERIFY(reload(manager));
    HistoryModel &flat = *manager.historyModel();
    // The next part is asked for as the first screen arrives: it is on its way now.
    QCOMPARE(flat.rowCount(), HistoryManager::firstScreenCalls);
    manager.setSeenAllCalls();

    // Every stored row arrives: the older calls plus init()'s three calls of account A.
    QTRY_COMPARE_WITH_TIMEOUT(flat.rowCount(), kCalls + 3, kTimeoutMs);
    QList<qint64> unseenRows;
    for (int row = 0; row < flat.rowCount(); ++row)
        if (!flat.data(flat.index(row), HistoryModel::SeenFlagRole).toBool())
            unseenRows.append(flat.data(flat.index(row), HistoryModel::EventIdRole).toLongLong());
    // No row is unseen, including the even ids that were read from the file as unseen.
    QCOMPARE(unseenRows, QList<qint64>());
    const AggregateCallsModel &grouped = *manager.aggregateCallsModel();
    for (int row = 0; row < grouped.rowCount(); ++row)
        QVERIFY(grouped.index(row, 0).data(AggregateHistoryModelBase::RoleEventSeen).toBool());
    QVERIFY(settle());
    const QString unseen =
        QStringLiteral("select count(*) from events_history where account_id = ? and event_seen = 0");
    // The stored flags are all set too.
    QCOMPARE(InspectionConnection(m_path).scalar(unseen, {kAccountA}).toInt(), 0);
}

void tst_HistoryManager::aLongHistoryShowsItsNewestCallsFirstAndTheRestBelow()
{
    constexpr int kCalls = HistoryManager::firstScreenCalls + 250;
    QVERIFY(insertOlderCalls(kCalls));
    auto account = QSharedPointer<Model::Accounts::Base>::create();
    account->setId(kAccountA);
    m_current = account;
    HistoryManager manager([this] { return m_current; });
    // Both testers are attached before the load, so every part that arrives is checked as a model
    // change.
    QAbstractItemModelTester flatTester(manager.history(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester groupedTester(manager.aggregateCallsHistory(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(reload(manager));
    HistoryModel &flat = *manager.historyModel();
    // The load first shows exactly one screen of calls, and the rest arrive afterwards.
    QCOMPARE(flat.rowCount(), HistoryManager::firstScreenCalls);
    QTRY_COMPARE_WITH_TIMEOUT(flat.rowCount(), kCalls + 3, kTimeoutMs);

    // What one read of the whole history shows, in the same order and groups.
    HistoryModel whole;
    AggregateCallsModel wholeGroups;
    whole.setItems(flat.items());
    // init()'s calls are newer than the inserted ones, so they come first, followed by ids from
    // the largest down to 100.
    QList<qint64> expected {4, 2, 1};
    for (qint64 id = 100 + kCalls - 1; id >= 100; --id)
        expected.append(id);
    QCOMPARE(rowIds(flat), expected);
    QCOMPARE(manager.maxEventId(), 100 + kCalls - 1);
    // Groups built from the final flat list in one go. The grouped model built part by part must
    // match their number, ids and counts, including groups split across part boundaries.
    wholeGroups.setItems(flat.items());
    const AggregateCallsModel &grouped = *manager.aggregateCallsModel();
    QCOMPARE(grouped.rowCount(), wholeGroups.rowCount());
    for (int row = 0; row < grouped.rowCount(); ++row)
        for (const int role : {AggregateHistoryModelBase::RoleEventId, AggregateHistoryModelBase::RoleCount})
            QCOMPARE(grouped.index(row, 0).data(role), wholeGroups.index(row, 0).data(role));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_HistoryManager)
#include "tst_historymanager.moc"
