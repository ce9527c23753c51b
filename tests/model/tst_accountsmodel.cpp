/*
 * Tests AccountsModel, a list model of account records, through its item-model roles, its
 * current-account tracking, its edits and its lock. Anonymous helpers build records whose name is
 * derived from the login, and number them in list order. Most tests run on one thread with
 * QAbstractItemModelTester checking row and reset bookkeeping. The last two drive the model from
 * WorkerThread writers while a reader holds model.locker() for reading. They expect every model
 * notification to arrive on the test thread, and no record to change under a read lock.
 */
#include "accountsmodel.h"
#include "threadedmodeltesting.h"

#include <QAbstractItemModelTester>
#include <QReadLocker>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Model::Accounts;
using namespace Qt::StringLiterals;

namespace {

// The id defaults to -1, which several tests use as the "no stored id" case; the name is "Name of
// " plus the login, so an empty login gives exactly "Name of ".
AccountPtr_t account(const QString &login, int id = -1)
{
    const AccountPtr_t result = AccountPtr_t::create();
    result->setLogin(login);
    result->setName(u"Name of "_s + login);
    result->setId(id);
    return result;
}

// Ids follow list position from 1, so {a, b, c} yields ids 1, 2, 3; the reload and lookup tests
// rely on these numbers.
AccountPtrList_t accounts(const QStringList &logins)
{
    AccountPtrList_t result;
    for (qsizetype i = 0; i < logins.size(); ++i)
        result.append(account(logins.at(i), int(i) + 1));
    return result;
}

QStringList loginsOf(const AccountsModel &model)
{
    QStringList logins;
    for (int row = 0; row < model.rowCount(); ++row)
        logins.append(model.itemByIndex(row)->login());
    return logins;
}

} // namespace

class tst_AccountsModel : public QObject
{
    Q_OBJECT

private slots:
    void newList();
    void rolesHideThePassword();
    void currentIndex();
    void setCurrentWantsTheListedRecord();
    void currentAccountFollowsRemoval_data();
    void currentAccountFollowsRemoval();
    void currentAccountFollowsReload_data();
    void currentAccountFollowsReload();
    void updateCurrentAccountReplacesTheRecord();
    void availableServicesOfTheCurrentAccount();
    void editAssignsByLogin();
    void editAnnouncesWithoutTheLock();
    void accountsWithoutWebLoginAreToldApart();
    void editOfAnAccountWithoutWebLoginReachesItsOwnRow();
    void lookups();
    void missingAccountsAreLeftOut();
    void changedFromAWorkerThreadWhileAReaderReads();
    void servicesArriveWhileACallEnds();
};

void tst_AccountsModel::newList()
{
    // An empty model answers lookups with the shared Base::empty() record rather than null, but
    // currentItem() itself is null.
    AccountsModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.property("count").toInt(), 0);
    QCOMPARE(model.currentIndex(), -1);
    QVERIFY(model.currentItem().isNull());
    QCOMPARE(model.itemByIndex(0), Base::empty());
    QCOMPARE(model.firstActiveAccount(), Base::empty());
    QCOMPARE(model.firstAccount(), Base::empty());
    QCOMPARE(model.lastAccount(), Base::empty());
    QCOMPARE(model.accountById(1), Base::empty());

    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Removing a row that does not exist must not announce a removal.
    model.removeByIndex(0);
    QCOMPARE(removed.count(), 0);
}

void tst_AccountsModel::rolesHideThePassword()
{
    AccountsModel model;
    // The tester checks every insert, remove and reset the model announces, and reports violations
    // as QtTest failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const AccountPtr_t alice = account(u"alice@example.test"_s, 4);
    alice->setPassword(u"web-secret"_s);
    alice->setKind(Base::VERIFIED);
    model.add(alice);

    const QHash<int, QByteArray> roles = model.roleNames();
    // The roles start at 257, one past Qt::UserRole, and 260 is not among them.
    QCOMPARE(roles,
             (QHash<int, QByteArray> {
                 {257, "account_id"}, {258, "account_name"}, {259, "account_login"}, {261, "account_kind"}}));

    const QModelIndex first = model.index(0, 0);
    // The id comes back as an int variant, not as a string or qlonglong.
    QCOMPARE(model.data(first, 257).metaType(), QMetaType::fromType<int>());
    QCOMPARE(model.data(first, 257).toInt(), 4);
    QCOMPARE(model.data(first, 258).toString(), u"Name of alice@example.test"_s);
    QCOMPARE(model.data(first, 259).toString(), u"alice@example.test"_s);
    QCOMPARE(model.data(first, 261).toInt(), int(Base::VERIFIED));
    QVERIFY(!model.data(first, 260).isValid());
    QVERIFY(!model.data(first, Qt::DisplayRole).isValid());
    // A row past the end yields an invalid variant instead of failing.
    QVERIFY(!model.data(model.index(1, 0), 257).isValid());

    const QVariantMap row = model.get(0);
    // QVariantMap orders its keys, hence the alphabetical list; an out-of-range get() gives a map
    // without the login.
    QCOMPARE(row.keys(),
             QStringList({u"account_id"_s, u"account_kind"_s, u"account_login"_s, u"account_name"_s}));
    QCOMPARE(row.value(u"account_login"_s).toString(), u"alice@example.test"_s);
    QVERIFY(!model.get(1).value(u"account_login"_s).isValid());
}

void tst_AccountsModel::currentIndex()
{
    AccountsModel model;
    model.setItems(accounts({u"a@x.test"_s}));
    QSignalSpy changed(&model, &AccountsModel::currentIndexChanged);

    // Setting the same index twice announces only the first.
    model.setCurrentIndex(0);
    model.setCurrentIndex(0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.currentItem()->login(), u"a@x.test"_s);

    // An index past the end is kept and announced, while currentItem() turns null.
    model.setCurrentIndex(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 1);
    QVERIFY(model.currentItem().isNull());

    // The change from 1 to 0 is the third signal; the upper-case login leaves row 0 current and
    // emits nothing.
    model.setCurrentByLogin(u"a@x.test"_s);
    QCOMPARE(model.currentIndex(), 0);
    model.setCurrentByLogin(u"A@x.test"_s);
    QCOMPARE(model.currentIndex(), 0);
    QCOMPARE(changed.count(), 3);
}

void tst_AccountsModel::setCurrentWantsTheListedRecord()
{
    AccountsModel model;
    const AccountPtrList_t listed = accounts({u"a@x.test"_s, u"b@x.test"_s});
    model.setItems(listed);
    QSignalSpy changed(&model, &AccountsModel::currentIndexChanged);

    // A separate record with a listed login is not the listed record: the current index stays -1
    // and nothing is emitted.
    model.setCurrent(account(u"b@x.test"_s));
    QCOMPARE(model.currentIndex(), -1);
    QCOMPARE(changed.count(), 0);

    model.setCurrent(listed.at(1));
    QCOMPARE(model.currentIndex(), 1);
    QCOMPARE(model.currentItem(), listed.at(1));
    QCOMPARE(changed.count(), 1);
}

void tst_AccountsModel::currentAccountFollowsRemoval_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("expectedLogin");

    // With a, b, c and c current at 2, removing row 0 shifts the current to row 1 while it is
    // still c.
    QTest::newRow("row before the current") << 2 << 0 << 1 << u"c@x.test"_s;
    QTest::newRow("the current row") << 1 << 1 << -1 << QString();
    QTest::newRow("row after the current") << 0 << 2 << 0 << u"a@x.test"_s;
    // Row 3 does not exist, so b stays current at 1.
    QTest::newRow("outside the list") << 1 << 3 << 1 << u"b@x.test"_s;
}

void tst_AccountsModel::currentAccountFollowsRemoval()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(int, expectedIndex);
    QFETCH(QString, expectedLogin);

    AccountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(accounts({u"a@x.test"_s, u"b@x.test"_s, u"c@x.test"_s}));
    model.setCurrentIndex(current);
    QSignalSpy changed(&model, &AccountsModel::currentIndexChanged);

    model.removeByIndex(removed);
    QCOMPARE(model.currentIndex(), expectedIndex);
    QCOMPARE(model.currentItem() ? model.currentItem()->login() : QString(), expectedLogin);
    // currentIndexChanged fires only when the number changes, so not when a removal after the
    // current row leaves it in place.
    QCOMPARE(changed.count(), expectedIndex == current ? 0 : 1);
}

void tst_AccountsModel::currentAccountFollowsReload_data()
{
    QTest::addColumn<QStringList>("reloaded");
    QTest::addColumn<bool>("sameRecords");
    QTest::addColumn<int>("expectedIndex");

    // The current record b keeps its identity and moves to row 1; in the second case, fresh
    // objects are matched by login, and b lands at row 0.
    QTest::newRow("moved in the same records") << QStringList {u"c@x.test"_s, u"b@x.test"_s} << true << 1;
    QTest::newRow("new records from the database")
        << QStringList {u"b@x.test"_s, u"a@x.test"_s, u"c@x.test"_s} << false << 0;
    QTest::newRow("gone") << QStringList {u"a@x.test"_s} << false << -1;
    QTest::newRow("shorter list") << QStringList {} << false << -1;
}

void tst_AccountsModel::currentAccountFollowsReload()
{
    QFETCH(QStringList, reloaded);
    QFETCH(bool, sameRecords);
    QFETCH(int, expectedIndex);

    AccountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const AccountPtrList_t first = accounts({u"a@x.test"_s, u"b@x.test"_s, u"c@x.test"_s});
    model.setItems(first);
    model.setCurrentIndex(1);

    AccountPtrList_t next;
    for (const QString &login : reloaded)
        next.append(sameRecords ? first.at(model.indexByLogin(login)) : account(login));
    model.setItems(next);

    QCOMPARE(loginsOf(model), reloaded);
    QCOMPARE(model.currentIndex(), expectedIndex);
    if (expectedIndex < 0) {
        QVERIFY(model.currentItem().isNull());
    } else {
        QCOMPARE(model.currentItem()->login(), u"b@x.test"_s);
        // The current item must be the object now listed, not the one from before the reload.
        QCOMPARE(model.currentItem(), model.itemByIndex(expectedIndex));
    }
}

void tst_AccountsModel::updateCurrentAccountReplacesTheRecord()
{
    AccountsModel model;
    model.setItems(accounts({u"a@x.test"_s, u"b@x.test"_s}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Without a current account the replacement is dropped and nothing is announced.
    model.updateCurrentAccount(account(u"z@x.test"_s));
    QCOMPARE(changed.count(), 0);

    model.setCurrentIndex(1);
    const AccountPtr_t replacement = account(u"b2@x.test"_s);
    // The listed pointer at the current row is swapped for the new object, and only that row is
    // announced.
    model.updateCurrentAccount(replacement);
    QCOMPARE(model.itemByIndex(1), replacement);
    QCOMPARE(model.currentItem(), replacement);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
}

void tst_AccountsModel::availableServicesOfTheCurrentAccount()
{
    AccountsModel model;
    model.setItems(accounts({u"a@x.test"_s}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QJsonObject services {{u"services"_s, QJsonObject {{u"call_swap_by_extension"_s, true}}}};

    // Without a current account, services are not applied anywhere.
    model.setAvailableServicesForCurrentAccount(services);
    QCOMPARE(changed.count(), 0);

    model.setCurrentIndex(0);
    QSignalSpy recordChanged(model.currentItem().data(), &Base::availableServicesChanged);
    // Two identical sets: the record itself signals once, but the model announces its row on both
    // calls, giving 2.
    model.setAvailableServicesForCurrentAccount(services);
    model.setAvailableServicesForCurrentAccount(services);
    QCOMPARE(model.currentItem()->availableServices(), services);
    QCOMPARE(recordChanged.count(), 1);
    QCOMPARE(changed.count(), 2);
}

void tst_AccountsModel::editAssignsByLogin()
{
    AccountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(accounts({u"a@x.test"_s, u"b@x.test"_s, u"c@x.test"_s}));
    const AccountPtr_t listed = model.itemByIndex(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Copy-then-assign, as the facade stores an edit.
    const AccountPtr_t edited(new Base(*listed));
    edited->setName(u"Carol"_s);
    edited->setBilling(u"itl"_s);
    edited->setId(42);
    model.edit(edited);

    QCOMPARE(model.itemByIndex(2), listed);
    QCOMPARE(listed->name(), u"Carol"_s);
    QCOMPARE(listed->billing(), u"itl"_s);
    QCOMPARE(listed->id(), 42);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);

    const AccountPtr_t stranger = account(u"nobody@x.test"_s, 9);
    // No row has this login, so nothing changes; the checks on Base::empty() show that the
    // unmatched edit did not write into the shared empty record.
    model.edit(stranger);
    QCOMPARE(changed.count(), 1);
    QVERIFY(Base::empty()->isEmpty());
    QVERIFY(Base::empty()->login().isEmpty());
}

void tst_AccountsModel::editAnnouncesWithoutTheLock()
{
    AccountsModel model;
    model.setItems(accounts({u"a@x.test"_s}));
    const AccountPtr_t listed = model.itemByIndex(0);
    // The probe counts model notifications, and those made while the model's lock is held.
    LockedNotificationProbe probe(&model, {model.locker()});

    // A receiver of the record's own signals reads the list: it must not find
    // the list's lock held (a thread holding the write lock cannot read).
    bool lockHeldAtRecordSignal = true;
    QString nameSeen;
    // The record emits typeChanged during edit(); the handler expects the lock free and the new
    // name already in place, so the record's signals come after the whole assignment.
    connect(listed.data(), &Base::typeChanged, this, [&] {
        lockHeldAtRecordSignal = heldForWriting(model.locker());
        if (!lockHeldAtRecordSignal)
            nameSeen = model.data(model.index(0, 0), AccountsModel::AccountNameRole).toString();
    });

    const AccountPtr_t edited(new Base(*listed));
    edited->setType(Base::USER_TYPE_ADMIN);
    edited->setName(u"Admin"_s);
    model.edit(edited);

    QVERIFY(!lockHeldAtRecordSignal);
    QCOMPARE(nameSeen, u"Admin"_s);
    QCOMPARE(probe.notifications, 1);
    QCOMPARE(probe.underLock, 0);

    // Every other change, too.
    model.add(account(u"b@x.test"_s));
    model.setCurrentIndex(1);
    model.updateCurrentAccount(account(u"c@x.test"_s));
    model.setAvailableServicesForCurrentAccount(QJsonObject {{u"x"_s, 1}});
    model.removeByIndex(0);
    model.setItems({});
    QCOMPARE(probe.underLock, 0);
    // The seven calls above come to nine notifications in all, and none may be made while the lock
    // is held.
    QCOMPARE(probe.notifications, 1 + 2 + 1 + 1 + 2 + 2);
}

// Accounts without a web login all have the empty one: an edit by login
// would hit the first of them, the lookup by SIP login and the edit of one
// listed record do not; a reload finds such a current account by its id.
void tst_AccountsModel::accountsWithoutWebLoginAreToldApart()
{
    AccountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AccountPtrList_t listed = accounts({u"a@x.test"_s, QString(), QString()});
    listed.at(0)->setSipLogin(u"1001"_s);
    listed.at(1)->setSipLogin(u"1001"_s);
    listed.at(2)->setSipLogin(u"1002"_s);
    model.setItems(listed);

    // Row 0 also carries 1001 but has a web login; the lookup is expected to give row 1, and an
    // empty SIP login matches nothing.
    QCOMPARE(model.indexBySipLogin(u"1001"_s), 1);
    QCOMPARE(model.indexBySipLogin(u"1002"_s), 2);
    QCOMPARE(model.indexBySipLogin(u"1003"_s), -1);
    QCOMPARE(model.indexBySipLogin(QString()), -1);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // copyOf gives a distinct, parentless record that can be edited without touching the list.
    const AccountPtr_t edited = model.copyOf(listed.at(2));
    QVERIFY(edited && edited != listed.at(2));
    QVERIFY(!edited->parent());
    edited->setSipPassword(u"changed"_s);
    // editListed writes into exactly the listed object given, so row 2 changes though rows 1 and 2
    // share the empty login.
    model.editListed(listed.at(2), edited);
    QCOMPARE(listed.at(2)->sipPassword(), u"changed"_s);
    QVERIFY(listed.at(1)->sipPassword().isEmpty());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
    // A record that left the list takes nothing.
    const AccountPtr_t gone = account(QString(), 7);
    model.editListed(gone, edited);
    QCOMPARE(changed.count(), 1);
    QVERIFY(gone->sipPassword().isEmpty());

    // Row 2 has id 3. The reload copies every record with a changed SIP login and swaps the last
    // two rows, so id 3 ends up at row 1.
    model.setCurrent(listed.at(2));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QString currentAtReset;
    connect(&model, &QAbstractItemModel::modelReset, this,
            [&] { currentAtReset = model.currentItem() ? model.currentItem()->sipLogin() : u"none"_s; });
    AccountPtrList_t reloaded;
    for (const AccountPtr_t &record : std::as_const(listed)) {
        reloaded.append(AccountPtr_t(new Base(*record)));
        reloaded.last()->setSipLogin(record->sipLogin() + u"-reloaded"_s);
    }
    std::swap(reloaded[1], reloaded[2]);
    model.setItems(reloaded);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.currentItem(), reloaded.at(1));
    QCOMPARE(model.currentIndex(), 1);
    // Whoever hears the reset reads the new record already.
    QCOMPARE(currentAtReset, u"1002-reloaded"_s);
}

void tst_AccountsModel::editOfAnAccountWithoutWebLoginReachesItsOwnRow()
{
    // Two accounts signed in by SIP login alone: an edit of a copy of the
    // second (as the facade makes for the own avatar) must not land on the first.
    AccountsModel model;
    // Both logins are empty, so the two records differ only by ids 1 and 2 and by SIP login.
    AccountPtrList_t listed = accounts({QString(), QString()});
    listed.at(0)->setSipLogin(u"1001"_s);
    listed.at(1)->setSipLogin(u"1002"_s);
    model.setItems(listed);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const AccountPtr_t edited = model.copyOf(listed.at(1));
    edited->setName(u"second renamed"_s);
    // The copy keeps id 2, and only row 1 is expected to take the rename.
    model.edit(edited);
    QCOMPARE(listed.at(1)->name(), u"second renamed"_s);
    QCOMPARE(listed.at(0)->name(), u"Name of "_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);

    // Without a web login and without a stored id there is nothing to tell it by.
    const AccountPtr_t unknown = account(QString(), -1);
    unknown->setName(u"nobody"_s);
    // The id is -1 and the login is empty, so no row may match and row 0 keeps its name.
    model.edit(unknown);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(listed.at(0)->name(), u"Name of "_s);
}

void tst_AccountsModel::lookups()
{
    AccountsModel model;
    AccountPtrList_t listed = accounts({u"a@x.test"_s, u"b@x.test"_s});
    // Row 0 gets id -1; firstActiveAccount() below is expected to pass over it and give row 1.
    listed.first()->setId(-1);
    model.setItems(listed);

    QCOMPARE(model.indexByLogin(u"b@x.test"_s), 1);
    // The login lookup is case-sensitive.
    QCOMPARE(model.indexByLogin(u"B@x.test"_s), -1);
    QCOMPARE(model.indexByAccount(listed.at(1)), 1);
    // indexByAccount goes by object, not by login.
    QCOMPARE(model.indexByAccount(account(u"b@x.test"_s)), -1);
    QCOMPARE(model.accountById(2), listed.at(1));
    QCOMPARE(model.firstAccount(), listed.first());
    QCOMPARE(model.lastAccount(), listed.last());
    QCOMPARE(model.firstActiveAccount(), listed.at(1));
    QCOMPARE(model.getItemByIndex(1), listed.at(1));
    QCOMPARE(model.itemByIndex(-1), Base::empty());
}

void tst_AccountsModel::missingAccountsAreLeftOut()
{
    AccountsModel model;
    QSignalSpy count(&model, &AccountsModel::countChanged);
    // The null entry is dropped with a warning, the count is announced once with 2, and the order
    // of the rest is kept.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"left out 1 missing accounts"_s));
    model.setItems({account(u"a@x.test"_s), AccountPtr_t(), account(u"b@x.test"_s)});
    QCOMPARE(loginsOf(model), QStringList({u"a@x.test"_s, u"b@x.test"_s}));
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.last().at(0).toInt(), 2);
    // Null records passed to add, updateCurrentAccount and edit are ignored.
    model.add(AccountPtr_t());
    model.updateCurrentAccount(AccountPtr_t());
    model.edit(AccountPtr_t());
    QCOMPARE(model.rowCount(), 2);
    model.add(account(u"c@x.test"_s));
    QCOMPARE(count.last().at(0).toInt(), 3);
    // "length" reports the same number as "count".
    QCOMPARE(model.property("length").toInt(), 3);
}

void tst_AccountsModel::changedFromAWorkerThreadWhileAReaderReads()
{
    AccountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<QThread *> announcingThreads;
    // Both handlers record the thread they run on; at the end every entry must be the test thread,
    // though the writer makes all the changes.
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&] { announcingThreads.append(QThread::currentThread()); });
    connect(&model, &AccountsModel::currentIndexChanged, this,
            [&] { announcingThreads.append(QThread::currentThread()); });

    constexpr int kRounds = 200;
    std::atomic<bool> writing {true};
    std::atomic<int> inconsistentReads {0};
    WorkerThread reader([&] {
        for (int i = 0; i < 1000000 && writing.load(); ++i) {
            // What a thread other than the list's and its writer's may do:
            // read through the item-model interface and the look-ups, and
            // read records only as copies. One read lock over the whole pass
            // gives one consistent state of the list.
            QReadLocker lock(model.locker());
            const int rows = model.rowCount();
            for (int row = 0; row < rows; ++row) {
                const AccountPtr_t item = model.itemByIndex(row);
                const QString login =
                    model.data(model.index(row, 0), AccountsModel::AccountLoginRole).toString();
                // Each row must hold a record, and any login it shows must still be found by
                // indexByLogin.
                if (!item || (!login.isEmpty() && model.indexByLogin(login) < 0))
                    ++inconsistentReads;
            }
            // A copy of the current account must carry its name and have no parent.
            const AccountPtr_t current = model.currentItemCopy();
            if (current && (current->name().isEmpty() || current->parent()))
                ++inconsistentReads;
            model.get(0);
        }
    });
    WorkerThread writer([&] {
        model.setItems(accounts({u"first@x.test"_s}));
        model.setCurrentIndex(0);
        for (int round = 0; round < kRounds; ++round) {
            const QString login = QString::number(round) + u"@x.test"_s;
            // Ids start at 10, clear of id 1 of the first record.
            model.add(account(login, round + 10));
            model.setCurrentByLogin(login);
            const AccountPtr_t edited(new Base(*model.currentItem()));
            edited->setName(u"Renamed "_s + login);
            edited->setBestCallsCount(round);
            model.edit(edited);
            // The list is cut back to three rows each round, so it ends with the last three
            // additions, the newest at row 2.
            if (model.rowCount() > 3)
                model.removeByIndex(0);
        }
    });

    // Waiting in the event loop lets the announcements posted from the writer be delivered on this
    // thread.
    QVERIFY(writer.waitInEventLoop(60000));
    writing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    QCOMPARE(inconsistentReads.load(), 0);
    QCOMPARE(model.rowCount(), 3);
    // The last round is 199, and its rename must be what the current record shows.
    QCOMPARE(model.currentItem()->name(), u"Renamed "_s + QString::number(kRounds - 1) + u"@x.test"_s);
    QCOMPARE(model.currentIndex(), 2);
    QVERIFY(!announcingThreads.isEmpty());
    QCOMPARE(announcingThreads, QList<QThread *>(announcingThreads.size(), QThread::currentThread()));
}

// The worker thread sets the services that came for the current account
// while calls end on the engine's thread, which counts them on the record
// and copies it for the database. Nothing is lost either way, and no thread
// reads the record while another writes it (ThreadSanitizer checks).
void tst_AccountsModel::servicesArriveWhileACallEnds()
{
    AccountsModel model;
    model.setItems(accounts({u"a@x.test"_s}));
    model.setCurrentIndex(0);
    constexpr int kRounds = 300;
    const auto servicesOf = [](int round) {
        return QJsonObject {{u"services"_s, QJsonObject {{u"round"_s, round}}}};
    };
    std::atomic<int> wrongCounts {0};
    std::atomic<bool> changing {true};

    // Another thread reads the record all along under the read lock: no
    // field may change while it holds it.
    std::atomic<int> changedUnderReadLock {0};
    WorkerThread reader([&] {
        for (int i = 0; i < 1000000 && changing.load(); ++i) {
            QReadLocker lock(model.locker());
            const AccountPtr_t record = model.currentItem();
            if (!record)
                continue;
            // The services are read, the thread yields, and they are read again; a difference
            // means a write happened while the read lock was held.
            const QJsonObject before = record->availableServices();
            QThread::yieldCurrentThread();
            if (record->availableServices() != before)
                ++changedUnderReadLock;
        }
    });
    WorkerThread services([&] {
        for (int round = 0; round < kRounds; ++round)
            model.setAvailableServicesForCurrentAccount(servicesOf(round));
    });
    WorkerThread calls([&] {
        for (int call = 0; call < kRounds; ++call) {
            // changeCurrent applies the lambda to the current record and returns what was stored;
            // only this thread increments, so after call n the count must be exactly n + 1.
            const AccountPtr_t stored = model.changeCurrent(
                [](Base &account) { account.setBestCallsCount(account.bestCallsCount() + 1); });
            if (!stored || stored->bestCallsCount() != call + 1)
                ++wrongCounts;
            // What the history and the settings read meanwhile.
            const AccountPtr_t current = model.currentItemCopy();
            // A copy taken afterwards may be newer but never behind this thread's own increments.
            if (!current || current->bestCallsCount() < call + 1)
                ++wrongCounts;
        }
    });
    QVERIFY(services.waitInEventLoop(60000));
    QVERIFY(calls.waitInEventLoop(60000));
    changing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    QCOMPARE(changedUnderReadLock.load(), 0);
    QCOMPARE(wrongCounts.load(), 0);
    const AccountPtr_t current = model.currentItem();
    // The services of the last round (299) stay, and the 300 increments are all kept although both
    // threads changed the record.
    QCOMPARE(current->availableServices(), servicesOf(kRounds - 1));
    QCOMPARE(current->bestCallsCount(), kRounds);
    // Without a current account nothing changes and nothing is copied.
    model.setCurrentIndex(-1);
    // With no current account, changeCurrent returns null and row 0 keeps its count.
    QVERIFY(!model.changeCurrent([](Base &account) { account.setBestCallsCount(99); }));
    QCOMPARE(model.itemByIndex(0)->bestCallsCount(), kRounds);
}

QTEST_GUILESS_MAIN(tst_AccountsModel)
#include "tst_accountsmodel.moc"
