/*
 * Tests DatabaseQueries directly on the test thread. init opens a new database file for each test,
 * named after the test function in a temporary folder. A separate InspectionConnection reads and
 * changes the raw tables. Some tests add triggers that abort one insert, to check that failed adds
 * and edits leave nothing half written. One test installs a message handler to collect the
 * warnings an add logs.
 */
#include "accounttestsupport.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databaseutility.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The queries work on the calling thread's connection; here that is the test
// thread's own, opened on a new database file for each test.

using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;
using namespace AccountTestSupport;

namespace {
// The number of account_ext rows that one stored account produces, as the tests below check.
constexpr int kStoredFieldCount = 28;

// Collects the text of every message logged while recordMessage is installed.
QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;

// Keeps the text, then passes the message on to the previous handler so that normal test output
// continues.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    s_messages.append(text);
    s_previousHandler(type, context, text);
}
} // namespace

class TestAccountQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyFieldSurvivesAddAndLoad();
    void savingTwiceKeepsOneRowPerField();
    void emptyRecordGetsEveryField();
    void storedTextsLoadLeniently_data();
    void storedTextsLoadLeniently();
    void failedAddLeavesNothing();
    void failedEditKeepsTheStoredAccount();
    void editOfAnUnstoredRecordFails();
    void existenceNeedsTheExactLoginAndPassword();
    void deleteKeepsServiceContactsAndSharedContacts();
    void clearRemovesEveryAccountAndKeepsContacts();
    void failureLogsHoldNoSecret();

private:
    QTemporaryDir m_folder;
    QString m_path;
    QScopedPointer<InspectionConnection> m_db;
};

void TestAccountQueries::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
}

void TestAccountQueries::init()
{
    // Naming the file after the current test gives each test a separate database within the same
    // temporary folder.
    m_path =
        m_folder.filePath(QStringLiteral("%1.dat").arg(QString::fromLatin1(QTest::currentTestFunction())));
    // Removes any file left from an earlier run so the scheme is applied to an empty database.
    QFile::remove(m_path);
    QVERIFY(DatabaseUtility::connect(m_path, true));
    QVERIFY(DatabaseUtility::applyInitialScheme());
    // The inspection connection opens after the scheme exists, so the tables are visible to it.
    m_db.reset(new InspectionConnection(m_path));
}

void TestAccountQueries::cleanup()
{
    // The inspection connection is dropped before the queries' connection is closed.
    m_db.reset();
    DatabaseUtility::close();
}

void TestAccountQueries::everyFieldSurvivesAddAndLoad()
{
    const AccountPtr_t account = fullRecord();
    const int id = DatabaseQueries().addAccount(account);
    QVERIFY(id > 0);
    // addAccount writes the new id back into the record it was given.
    QCOMPARE(account->id(), id);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);

    const Model::Accounts::AccountPtrList_t loaded = DatabaseQueries().getAccounts();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(firstDifference(*loaded.first(), *account), QString());
    // The stored texts are the documented forms.
    const QString field = QStringLiteral("select account_ext_field_value from account_ext where "
                                         "account_ext_field_type = ?");
    // The date is stored in year-month-day form, a flag as true, and field 3 as 1.
    QCOMPARE(m_db->scalar(field, {15}).toString(), QStringLiteral("2026-02-28"));
    QCOMPARE(m_db->scalar(field, {14}).toString(), QStringLiteral("true"));
    QCOMPARE(m_db->scalar(field, {3}).toString(), QStringLiteral("1"));
    QCOMPARE(m_db->scalar(QStringLiteral("select account_name from accounts")).toString(), account->name());
}

void TestAccountQueries::savingTwiceKeepsOneRowPerField()
{
    const AccountPtr_t account = fullRecord();
    QVERIFY(DatabaseQueries().addAccount(account) > 0);
    account->setSipPassword(QStringLiteral("changed"));
    QVERIFY(DatabaseQueries().editAccount(account));
    QVERIFY(DatabaseQueries().editAccount(account));
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);
    // Each field type appears once under field id 0, so both edits replaced rows instead of adding
    // them.
    QCOMPARE(
        m_db->scalar(QStringLiteral("select count(distinct account_ext_field_type) from account_ext where "
                                    "account_ext_field_id = 0"))
            .toInt(),
        kStoredFieldCount);
    // The changed password is what loads back.
    QCOMPARE(DatabaseQueries().getAccounts().first()->sipPassword(), QStringLiteral("changed"));
}

void TestAccountQueries::emptyRecordGetsEveryField()
{
    const AccountPtr_t account(new Base);
    // A default record still gets all 28 rows.
    QVERIFY(DatabaseQueries().addAccount(account) > 0);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);
    const QString field = QStringLiteral("select account_ext_field_value from account_ext where "
                                         "account_ext_field_type = ?");
    // Defaults are stored as empty text for the date, 0 for the number and true or false for the
    // flags. The JSON values are stored in indented form: an empty object is "{\n}\n" and an empty
    // array is "[\n]\n".
    QCOMPARE(m_db->scalar(field, {15}).toString(), QString());
    QCOMPARE(m_db->scalar(field, {27}).toString(), QStringLiteral("0"));
    QCOMPARE(m_db->scalar(field, {14}).toString(), QStringLiteral("false"));
    QCOMPARE(m_db->scalar(field, {10}).toString(), QStringLiteral("true"));
    QCOMPARE(m_db->scalar(field, {11}).toString(), QStringLiteral("{\n}\n"));
    QCOMPARE(m_db->scalar(field, {15600}).toString(), QStringLiteral("[\n]\n"));
    const AccountPtr_t loaded = DatabaseQueries().getAccounts().first();
    // An empty stored date loads as a null date, and the whole record compares equal.
    QVERIFY(loaded->lastRateShown().isNull());
    QCOMPARE(firstDifference(*loaded, *account), QString());
}

void TestAccountQueries::storedTextsLoadLeniently_data()
{
    // Each row gives the field type to overwrite, the text stored into it, the getter to read and
    // the value expected after loading.
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Flags load FALSE, 0 and empty text as false, and yes as true.
    QTest::newRow("FALSE") << 14 << QStringLiteral("FALSE") << QStringLiteral("isRatedApp")
                           << QVariant(false);
    QTest::newRow("zero") << 14 << QStringLiteral("0") << QStringLiteral("isRatedApp") << QVariant(false);
    QTest::newRow("empty") << 20 << QString() << QStringLiteral("isBatteryHelpShown") << QVariant(false);
    QTest::newRow("yes") << 20 << QStringLiteral("yes") << QStringLiteral("isBatteryHelpShown")
                         << QVariant(true);
    // Malformed JSON, or an array where an object is expected, loads as an empty object.
    QTest::newRow("bad json") << 11 << QStringLiteral("{not json") << QStringLiteral("hintsShown")
                              << QVariant(QJsonObject());
    QTest::newRow("array for object")
        << 25 << QStringLiteral("[1]") << QStringLiteral("pollOptions") << QVariant(QJsonObject());
    // A date in another format loads as a null date, and text that is not a number loads as 0.
    QTest::newRow("bad date") << 15 << QStringLiteral("28.02.2026") << QStringLiteral("lastRateShown")
                              << QVariant(QDate());
    QTest::newRow("bad number") << 27 << QStringLiteral("many") << QStringLiteral("bestCallsCount")
                                << QVariant(0);
}

void TestAccountQueries::storedTextsLoadLeniently()
{
    QFETCH(int, fieldType);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    const AccountPtr_t account = fullRecord();
    QVERIFY(DatabaseQueries().addAccount(account) > 0);
    // Only one account is stored, so this update changes exactly one row.
    QVERIFY(m_db->exec(QStringLiteral("update account_ext set account_ext_field_value = ? where "
                                      "account_ext_field_type = ?"),
                       {text, fieldType}));
    // Rows of numbers that are no field of the record are ignored.
    for (int unknown : {21, 22, 99})
        QVERIFY(m_db->exec(QStringLiteral("insert into account_ext (account_id, account_ext_field_type, "
                                          "account_ext_field_value) values (?, ?, 'x')"),
                           {account->id(), unknown}));

    const Model::Accounts::AccountPtrList_t loaded = DatabaseQueries().getAccounts();
    QCOMPARE(loaded.size(), 1);
    const Base &record = *loaded.first();
    QVariant actual;
    // Any property not named in an earlier branch falls through to bestCallsCount.
    if (property == QLatin1String("isRatedApp"))
        actual = record.isRatedApp();
    else if (property == QLatin1String("isBatteryHelpShown"))
        actual = record.isBatteryHelpShown();
    else if (property == QLatin1String("hintsShown"))
        actual = record.hintsShown();
    else if (property == QLatin1String("pollOptions"))
        actual = record.pollOptions();
    else if (property == QLatin1String("lastRateShown"))
        actual = record.lastRateShown();
    else
        actual = record.bestCallsCount();
    QCOMPARE(actual, expected);
}

void TestAccountQueries::failedAddLeavesNothing()
{
    // The trigger aborts the insert of one field row partway through the add.
    QVERIFY(m_db->exec(
        QStringLiteral("create trigger reject before insert on account_ext when "
                       "new.account_ext_field_type = 7 begin select raise(abort, 'injected'); end")));
    const AccountPtr_t account = fullRecord();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("setAccountExtensionField.*injected")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("addAccount")));
    // A failed add returns 0, and the record keeps its id of -1.
    QCOMPARE(DatabaseQueries().addAccount(account), 0);
    QCOMPARE(account->id(), -1);
    // Both tables are empty, so the account row written before the abort was rolled back too.
    QCOMPARE(m_db->count(QStringLiteral("accounts")), 0);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), 0);
    // The connection is out of the transaction: the next add is stored.
    QVERIFY(m_db->exec(QStringLiteral("drop trigger reject")));
    QVERIFY(DatabaseQueries().addAccount(account) > 0);
    // A new connection counts the rows, which shows that the second add was committed.
    QCOMPARE(InspectionConnection(m_path).count(QStringLiteral("account_ext")), kStoredFieldCount);
}

void TestAccountQueries::failedEditKeepsTheStoredAccount()
{
    const AccountPtr_t account = fullRecord();
    QVERIFY(DatabaseQueries().addAccount(account) > 0);
    QVERIFY(m_db->exec(
        QStringLiteral("create trigger reject before insert on account_ext when "
                       "new.account_ext_field_type = 24 begin select raise(abort, 'injected'); end")));
    const QString oldName = account->name();
    const QString oldSipPassword = account->sipPassword();
    account->setName(QStringLiteral("new name"));
    account->setSipPassword(QStringLiteral("new sip password"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("setAccountExtensionField.*injected")));
    // The edit fails on the insert of one field row.
    QVERIFY(!DatabaseQueries().editAccount(account));

    // The stored account is loaded again from the database. The in-memory record still holds the
    // new values.
    const AccountPtr_t stored = DatabaseQueries().getAccounts().first();
    QCOMPARE(stored->name(), oldName);
    QCOMPARE(stored->sipPassword(), oldSipPassword);
    // The old field rows are all still there.
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);
}

void TestAccountQueries::editOfAnUnstoredRecordFails()
{
    QVERIFY(DatabaseQueries().addAccount(fullRecord()) > 0);
    const AccountPtr_t unstored = fullRecord(QStringLiteral("other@example.invalid"));
    // An unstored record fails to edit, and it adds no row.
    QVERIFY(!DatabaseQueries().editAccount(unstored));
    QCOMPARE(m_db->count(QStringLiteral("accounts")), 1);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);
}

void TestAccountQueries::existenceNeedsTheExactLoginAndPassword()
{
    const AccountPtr_t account = fullRecord(QStringLiteral("user@example.invalid"));
    const int id = DatabaseQueries().addAccount(account);
    QVERIFY(id > 0);

    const AccountPtr_t probe = fullRecord(QStringLiteral("user@example.invalid"));
    QVERIFY(DatabaseQueries().isAccountExists(probe));
    QCOMPARE(DatabaseQueries().findAccountId(probe), id);
    probe->setPassword(QStringLiteral("other"));
    // A different password means no match.
    QVERIFY(!DatabaseQueries().isAccountExists(probe));
    const AccountPtr_t upper = fullRecord(QStringLiteral("USER@example.invalid"));
    // Login matching is case-sensitive. findAccountId answers -1 when there is no match.
    QVERIFY(!DatabaseQueries().isAccountExists(upper));
    QCOMPARE(DatabaseQueries().findAccountId(upper), -1);
}

void TestAccountQueries::deleteKeepsServiceContactsAndSharedContacts()
{
    const int first = DatabaseQueries().addAccount(fullRecord(QStringLiteral("a@example.invalid")));
    const int second = DatabaseQueries().addAccount(fullRecord(QStringLiteral("b@example.invalid")));
    QVERIFY(first > 0 && second > 0);
    // Sets up contact 2:10 linked only to the first account, with one extension row, and contact
    // 2:11 linked to both accounts. The first account is also linked to the existing contact 3:1
    // and has an event with a call row.
    const QStringList setup {
        QStringLiteral("insert into contacts (contact_kind, contact_id, contact_name) values (2, 10, 'own')"),
        QStringLiteral(
            "insert into contacts (contact_kind, contact_id, contact_name) values (2, 11, 'shared')"),
        QStringLiteral(
            "insert into contacts_ext (contact_kind, contact_id, field_type, field_value) values (2, 10, "
            "0, '100')"),
        QStringLiteral("insert into accounts_contacts values (%1, 2, 10)").arg(first),
        QStringLiteral("insert into accounts_contacts values (%1, 2, 11)").arg(first),
        QStringLiteral("insert into accounts_contacts values (%1, 2, 11)").arg(second),
        QStringLiteral("insert into accounts_contacts values (%1, 3, 1)").arg(first),
        QStringLiteral("insert into events_history (event_id, account_id) values (5, %1)").arg(first),
        QStringLiteral("insert into calls_history (event_id) values (5)")};
    for (const QString &statement : setup)
        QVERIFY2(m_db->exec(statement), qPrintable(statement));

    // Deleting removes the account's event and call row, and contact 2:10 with its extension row.
    // It keeps 2:11, which the second account still links, and every kind 3 contact.
    QVERIFY(DatabaseQueries().deleteAccount(first));
    QCOMPARE(m_db->count(QStringLiteral("accounts")), 1);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), kStoredFieldCount);
    QCOMPARE(m_db->count(QStringLiteral("events_history")), 0);
    QCOMPARE(m_db->count(QStringLiteral("calls_history")), 0);
    QCOMPARE(
        m_db->scalar(QStringLiteral("select group_concat(contact_kind || ':' || contact_id) from (select * "
                                    "from contacts order by contact_kind, contact_id)"))
            .toString(),
        QStringLiteral("2:11,3:1,3:2,3:3,3:4"));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contacts_ext where contact_kind = 2")).toInt(),
             0);

    // An id that no row has deletes nothing and is no failure.
    QVERIFY(DatabaseQueries().deleteAccount(first));
    QCOMPARE(m_db->count(QStringLiteral("accounts")), 1);
    // The five contacts are the four kind 3 contacts and the shared 2:11.
    QCOMPARE(m_db->count(QStringLiteral("contacts")), 5);
}

void TestAccountQueries::clearRemovesEveryAccountAndKeepsContacts()
{
    QVERIFY(DatabaseQueries().addAccount(fullRecord(QStringLiteral("a@example.invalid"))) > 0);
    QVERIFY(DatabaseQueries().addAccount(fullRecord(QStringLiteral("b@example.invalid"))) > 0);
    // Every account and field row goes, while the four contacts stay.
    QVERIFY(DatabaseQueries().clearAccounts());
    QCOMPARE(m_db->count(QStringLiteral("accounts")), 0);
    QCOMPARE(m_db->count(QStringLiteral("account_ext")), 0);
    QCOMPARE(m_db->count(QStringLiteral("contacts")), 4);
    QVERIFY(DatabaseQueries().getAccounts().isEmpty());
}

void TestAccountQueries::failureLogsHoldNoSecret()
{
    QVERIFY(m_db->exec(
        QStringLiteral("create trigger reject before insert on account_ext when "
                       "new.account_ext_field_type = 1 begin select raise(abort, 'injected'); end")));
    s_messages.clear();
    // qInstallMessageHandler returns the handler it replaces, so recordMessage can pass messages
    // on to it.
    s_previousHandler = qInstallMessageHandler(recordMessage);
    const AccountPtr_t account = fullRecord();
    const int id = DatabaseQueries().addAccount(account);
    // The previous handler is restored before any check, so a failed check does not leave the
    // recorder installed.
    qInstallMessageHandler(s_previousHandler);

    QCOMPARE(id, 0);
    const QString log = s_messages.join(u'\n');
    // The log must name the SipPassword field, but must hold neither the SIP password nor the
    // account password.
    QVERIFY2(log.contains(QLatin1String("SipPassword")), qPrintable(log));
    QVERIFY2(!log.contains(account->sipPassword()), qPrintable(log));
    QVERIFY2(!log.contains(account->password()), qPrintable(log));
}

QTEST_GUILESS_MAIN(TestAccountQueries)
#include "tst_accountqueries.moc"
