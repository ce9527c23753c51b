/*
 * Tests the account commands that run on the database thread. Each test posts commands through
 * DatabaseThreadService and waits for their signals, or for a settle barrier, before reading the
 * results. A second InspectionConnection then checks the raw tables. Between tests, cleanup
 * releases the service and deletes the database file, so each test starts from a new database.
 */
#include "accounttestsupport.h"
#include "databasepath.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "dbc_accountinserter.h"
#include "dbc_accountinserterchecker.h"
#include "dbc_accountremover.h"
#include "dbc_accountsclearer.h"
#include "dbc_accountsloader.h"
#include "dbc_registrationeventstracker.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using Model::Accounts::AccountPtr_t;
using Model::Accounts::AccountPtrList_t;
using namespace AccountTestSupport;

namespace {
constexpr int kTimeoutMs = 10000;

// Waits until every command posted before it has run.
bool settle()
{
    // Written only by the lambda below. That lambda runs in this thread while qWaitFor pumps
    // events, so no lock is needed.
    bool done = false;
    QObject receiver; // in this thread: the answer arrives queued, behind every earlier one
    // The barrier does no work of its own. Its answer is queued behind the answers of every
    // command posted earlier.
    auto *barrier = new DatabaseCommandBasic;
    QObject::connect(barrier, &DatabaseCommandBasic::resultReady, &receiver, [&done] { done = true; });
    DatabaseThreadService::instanceExecuteCommand(barrier);
    return QTest::qWaitFor([&done] { return done; }, kTimeoutMs);
}

// Posts a command and waits for one emission of the given signal.
template<typename Command, typename Signal> QList<QVariant> postAndWait(Command *command, Signal signal)
{
    // The spy is created before the command is posted, so an emission that comes very quickly is
    // still caught.
    QSignalSpy spy(command, signal);
    DatabaseThreadService::instanceExecuteCommand(command);
    // The spy records on the database thread; settling hands its record over.
    if (!QTest::qWaitFor([&spy] { return !spy.isEmpty(); }, kTimeoutMs) || !settle())
        return {};
    // Returns the arguments of the first emission only. An empty list means that one of the two
    // waits timed out.
    return spy.first();
}

// After a timeout this returns an empty list, which looks the same as an empty database. Tests
// that need accounts check the size.
AccountPtrList_t loadAll()
{
    const QList<QVariant> answer = postAndWait(new DBC_AccountsLoader, &DBC_AccountsLoader::reloaded);
    return answer.isEmpty() ? AccountPtrList_t() : answer.first().value<AccountPtrList_t>();
}

// Returns -1 when no id is announced in time, so callers test for a value above 0.
int storeAccount(const AccountPtr_t &account)
{
    const QList<QVariant> answer =
        postAndWait(new DBC_AccountInserter(account), &DBC_AccountInserter::newIdReady);
    return answer.isEmpty() ? -1 : answer.first().toInt();
}
} // namespace

// Every test uses the shared database file at DatabasePath::get(). They must not run in parallel.
class TestAccountCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void loaderAnswersAnEmptyListForAnEmptyDatabase();
    void insertedAccountsLoadIntoTheMainThread();
    void inserterGivesTheNewIdToTheCallersRecord();
    void failedInsertKeepsTheRecordUnstored();
    void removerDeletesOneAccountAndNeverAll();
    void clearerDeletesEveryAccount();
    void editorAnswersItsOutcome();
    void inserterCheckerAddsANewAccount();
    void inserterCheckerRewritesTheStoredAccount();
    void registrationEventsKeepOneRow();

private:
    QString m_path;
};

void TestAccountCommands::initTestCase()
{
    // cleanup deletes the file at DatabasePath::get(). Stopping here protects a real home
    // directory from that deletion.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Hides the database debug output so the test log stays readable.
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // These registrations let account pointers and lists travel through queued signals and
    // QSignalSpy variants.
    qRegisterMetaType<AccountPtr_t>("AccountPtr_t");
    qRegisterMetaType<AccountPtrList_t>("AccountPtrList_t");
    m_path = DatabasePath::get();
}

void TestAccountCommands::cleanup()
{
    // The service is released before the file is removed. The next test then gets a fresh service
    // on a new file.
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestAccountCommands::loaderAnswersAnEmptyListForAnEmptyDatabase()
{
    auto *loader = new DBC_AccountsLoader;
    QSignalSpy reloaded(loader, &DBC_AccountsLoader::reloaded);
    DatabaseThreadService::instanceExecuteCommand(loader);
    QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), kTimeoutMs);
    // The first argument of the first emission is the account list, and it must be empty.
    QVERIFY(reloaded.first().first().value<AccountPtrList_t>().isEmpty());
}

void TestAccountCommands::insertedAccountsLoadIntoTheMainThread()
{
    QVERIFY(storeAccount(fullRecord(QStringLiteral("a@example.invalid"))) > 0);
    QVERIFY(storeAccount(fullRecord(QStringLiteral("b@example.invalid"))) > 0);
    const AccountPtrList_t accounts = loadAll();
    QCOMPARE(accounts.size(), 2);
    for (const AccountPtr_t &account : accounts) {
        // Loaded accounts must belong to the main thread and have no parent, so the caller can
        // take them over.
        QCOMPARE(account->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!account->parent());
    }
}

void TestAccountCommands::inserterGivesTheNewIdToTheCallersRecord()
{
    const AccountPtr_t record = fullRecord();
    auto *inserter = new DBC_AccountInserter(record);
    QList<QString> order;
    int announcedId = 0;
    AccountPtr_t insertedCopy;
    // Using this object as the context queues both slots into the test thread, so order records
    // the delivery order.
    connect(inserter, &DBC_AccountInserter::newIdReady, this, [&](int id) {
        order.append(QStringLiteral("newIdReady"));
        announcedId = id;
    });
    connect(inserter, &DBC_AccountInserter::inserted, this, [&](const AccountPtr_t &copy) {
        order.append(QStringLiteral("inserted"));
        insertedCopy = copy;
    });
    DatabaseThreadService::instanceExecuteCommand(inserter);
    // Wait for both signals before checking them.
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, kTimeoutMs);

    QCOMPARE(order, (QList<QString> {QStringLiteral("newIdReady"), QStringLiteral("inserted")}));
    QVERIFY(announcedId > 0);
    // record->id() is already set here because the id is delivered to the record in its own thread
    // before inserted arrives.
    QCOMPARE(record->id(), announcedId); // delivered in the record's own thread
    // The inserted copy is a separate object. firstDifference returns an empty string when every
    // field matches.
    QVERIFY(insertedCopy != record);
    QCOMPARE(firstDifference(*insertedCopy, *record), QString());
    QCOMPARE(firstDifference(*loadAll().first(), *record), QString());
}

void TestAccountCommands::failedInsertKeepsTheRecordUnstored()
{
    // The settle barrier makes the database thread create the file, so the trigger can be added
    // through a second connection.
    QVERIFY(settle()); // the database file exists
    QVERIFY(InspectionConnection(m_path).exec(QStringLiteral(
        "create trigger reject before insert on account_ext when new.account_ext_field_type = 26 "
        "begin select raise(abort, 'injected'); end")));
    const AccountPtr_t record = fullRecord();
    auto *inserter = new DBC_AccountInserter(record);
    QSignalSpy newId(inserter, &DBC_AccountInserter::newIdReady);
    QSignalSpy failed(inserter, &DBC_AccountInserter::insertFailed);
    QSignalSpy inserted(inserter, &DBC_AccountInserter::inserted);
    DatabaseThreadService::instanceExecuteCommand(inserter);
    // inserted is emitted even after a failure, so waiting for it shows that the command has
    // finished.
    QTRY_COMPARE_WITH_TIMEOUT(inserted.count(), 1, kTimeoutMs);

    QCOMPARE(failed.count(), 1);
    QCOMPARE(newId.count(), 0);
    // Both the copy and the caller's record keep id -1. The empty tables show that no partial row
    // was left behind.
    QCOMPARE(inserted.first().first().value<AccountPtr_t>()->id(), -1);
    QCOMPARE(record->id(), -1);
    InspectionConnection db(m_path);
    QCOMPARE(db.count(QStringLiteral("accounts")), 0);
    QCOMPARE(db.count(QStringLiteral("account_ext")), 0);
}

void TestAccountCommands::removerDeletesOneAccountAndNeverAll()
{
    const int first = storeAccount(fullRecord(QStringLiteral("a@example.invalid")));
    const int second = storeAccount(fullRecord(QStringLiteral("b@example.invalid")));
    QVERIFY(first > 0 && second > 0);

    // ignoreMessage also makes the test fail if this warning is never logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no stored account has the id -1")));
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(-1));
    QVERIFY(settle());
    // An unknown id removes nothing, so both accounts remain.
    QCOMPARE(InspectionConnection(m_path).count(QStringLiteral("accounts")), 2);

    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(first));
    QVERIFY(settle());
    const AccountPtrList_t left = loadAll();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->id(), second);
    // The fresh database holds four contacts, and removing an account keeps them.
    QCOMPARE(InspectionConnection(m_path).count(QStringLiteral("contacts")), 4);
}

void TestAccountCommands::clearerDeletesEveryAccount()
{
    QVERIFY(storeAccount(fullRecord(QStringLiteral("a@example.invalid"))) > 0);
    QVERIFY(storeAccount(fullRecord(QStringLiteral("b@example.invalid"))) > 0);
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountsClearer);
    QVERIFY(settle());
    InspectionConnection db(m_path);
    QCOMPARE(db.count(QStringLiteral("accounts")), 0);
    QCOMPARE(db.count(QStringLiteral("account_ext")), 0);
    // The clearer empties both account tables but keeps the four contacts the fresh database
    // starts with.
    QCOMPARE(db.count(QStringLiteral("contacts")), 4);
}

void TestAccountCommands::editorAnswersItsOutcome()
{
    const AccountPtr_t record = fullRecord();
    QVERIFY(storeAccount(record) > 0);
    // storeAccount returns once the id is announced. The id reaches record through a queued call,
    // so this waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(record->id() > 0, kTimeoutMs);
    record->setSipDomain(QStringLiteral("new.example.invalid"));
    QList<QVariant> answer = postAndWait(new DBC_AccountEditor(record), &DBC_AccountEditor::completed);
    QCOMPARE(answer, QList<QVariant> {true});
    QCOMPARE(loadAll().first()->sipDomain(), QStringLiteral("new.example.invalid"));

    answer = postAndWait(new DBC_AccountEditor(fullRecord(QStringLiteral("x@example.invalid"))),
                         &DBC_AccountEditor::completed);
    // Editing a record that was never stored answers false.
    QCOMPARE(answer, QList<QVariant> {false});
}

void TestAccountCommands::inserterCheckerAddsANewAccount()
{
    const AccountPtr_t record = fullRecord();
    auto *checker = new DBC_AccountInserterChecker(record);
    QSignalSpy newId(checker, &DBC_AccountInserterChecker::newIdReady);
    QSignalSpy inserted(checker, &DBC_AccountInserterChecker::inserted);
    DatabaseThreadService::instanceExecuteCommand(checker);
    QTRY_COMPARE_WITH_TIMEOUT(inserted.count(), 1, kTimeoutMs);
    // newIdReady fires exactly once. inserted then carries the same id.
    QCOMPARE(newId.count(), 1);
    const int id = newId.first().first().toInt();
    QVERIFY(id > 0);
    QCOMPARE(inserted.first().first().value<AccountPtr_t>()->id(), id);
    // The spies record on the database thread; the id reaches the record as a
    // queued call in its own thread.
    QTRY_COMPARE_WITH_TIMEOUT(record->id(), id, kTimeoutMs);
}

void TestAccountCommands::inserterCheckerRewritesTheStoredAccount()
{
    const int storedId = storeAccount(fullRecord());
    QVERIFY(storedId > 0);
    // The same login and password, signed in again: a new record without id.
    const AccountPtr_t record = fullRecord();
    record->setName(QStringLiteral("renamed"));
    auto *checker = new DBC_AccountInserterChecker(record);
    QSignalSpy inserted(checker, &DBC_AccountInserterChecker::inserted);
    DatabaseThreadService::instanceExecuteCommand(checker);
    QTRY_COMPARE_WITH_TIMEOUT(inserted.count(), 1, kTimeoutMs);

    // A record with the same login and password takes over the stored id instead of creating a
    // second account.
    QCOMPARE(inserted.first().first().value<AccountPtr_t>()->id(), storedId);
    QTRY_COMPARE_WITH_TIMEOUT(record->id(), storedId, kTimeoutMs);
    const AccountPtrList_t accounts = loadAll();
    QCOMPARE(accounts.size(), 1);
    // The stored account now has the new name, and there is still only one account.
    QCOMPARE(accounts.first()->name(), QStringLiteral("renamed"));
}

void TestAccountCommands::registrationEventsKeepOneRow()
{
    const int id = storeAccount(fullRecord());
    QVERIFY(id > 0);
    using DBC_RegistrationEventsTracker::Saver;
    // The first save writes 0x5. The second overwrites it with 0xFFFFFFFF.
    QCOMPARE(postAndWait(new Saver(id, 0x5), &Saver::saved), QList<QVariant> {true});
    QCOMPARE(postAndWait(new Saver(id, 0xFFFFFFFFu), &Saver::saved), QList<QVariant> {true});
    InspectionConnection db(m_path);
    const QString rows = QStringLiteral("select group_concat(account_ext_field_value) from account_ext where "
                                        "account_ext_field_type = 21");
    // group_concat joins every matching row. A single 4294967295, which is 0xFFFFFFFF written in
    // decimal, proves the second save replaced the row instead of adding one.
    QCOMPARE(db.scalar(rows).toString(), QStringLiteral("4294967295"));
    QCOMPARE(postAndWait(new Saver(id, 0), &Saver::saved), QList<QVariant> {true});
    // Saving 0 also replaces the row, leaving the text "0".
    QCOMPARE(db.scalar(rows).toString(), QStringLiteral("0"));
    // Saving the account's other fields leaves the set alone.
    QCOMPARE(postAndWait(new DBC_AccountEditor(loadAll().first()), &DBC_AccountEditor::completed),
             QList<QVariant> {true});
    QCOMPARE(db.scalar(rows).toString(), QStringLiteral("0"));
    // An account that does not exist cannot take a set.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setAccountExtensionField")));
    // id + 100 is no stored account, so the save answers false and logs the expected warning.
    QCOMPARE(postAndWait(new Saver(id + 100, 1), &Saver::saved), QList<QVariant> {false});
}

QTEST_GUILESS_MAIN(TestAccountCommands)
#include "tst_accountcommands.moc"
