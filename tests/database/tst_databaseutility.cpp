/*
 * Tests for DatabaseUtility. Each test opens a named connection to a fresh file in init and closes
 * it in cleanup, then applies the initial scheme or a small script written for the test. It checks
 * the result through a separate inspection connection. The checks cover the seed rows, tables,
 * indexes and trigger of a new file, cascading deletes, unique setting names, rollback of a script
 * when a statement or the commit fails, skipping of comment pieces, and foreign keys being on.
 */
#include "databasetestsupport.h"
#include "databaseutility.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One connection name shared by every test; cleanup closes it so that init can open it again on
// the next file.
const QString kConnection = QStringLiteral("tst_databaseutility");

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncate makes a rewrite of the same script path replace the old content; QVERIFY here
    // returns only from this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
} // namespace

class TestDatabaseUtility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newFileHoldsExactlyTheSeedRows();
    void seededSettingsHaveTheirTextValues();
    void deletingAnAccountCascades();
    void settingsNamesAreUnique();
    void failingStatementRollsTheScriptBack_data();
    void failingStatementRollsTheScriptBack();
    void failedCommitRollsBack();
    void failedCommitOfAnOperationRollsBack();
    void commentPiecesAreSkippedWhole();
    void missingScriptFails();
    void foreignKeysAreOnForTheConnection();

private:
    QString applyToNewFile(const QString &script);

    QTemporaryDir m_folder;
    QString m_path;
};

void TestDatabaseUtility::init()
{
    QVERIFY(m_folder.isValid());
    m_path =
        m_folder.filePath(QStringLiteral("%1.dat").arg(QString::fromLatin1(QTest::currentTestFunction())));
    // Each test function gets its own file, removed first so that connect starts from nothing.
    QFile::remove(m_path);
    QVERIFY(DatabaseUtility::connect(m_path, kConnection, true));
}

void TestDatabaseUtility::cleanup()
{
    // Closing after every test lets the next init reuse kConnection for a new file.
    DatabaseUtility::close(kConnection);
}

void TestDatabaseUtility::newFileHoldsExactlyTheSeedRows()
{
    QVERIFY(DatabaseUtility::applyInitialScheme(kConnection));
    InspectionConnection db(m_path);

    // The new file holds a single version row, (4, 7, "KOV").
    QCOMPARE(db.rows(QStringLiteral("select major_id, minor_id, descr_id from version")),
             (QList<QVariantList> {{4, 7, QStringLiteral("KOV")}}));
    // 24 settings rows, the same 24 names that seededSettingsHaveTheirTextValues lists in order.
    QCOMPARE(db.count(QStringLiteral("settings")), 24);
    // The seed has four contacts, and each one is of kind 3 and has no surname.
    QCOMPARE(db.rows(QStringLiteral("select contact_kind, contact_id, contact_name, contact_company, "
                                    "contact_surname from contacts order by contact_id"))
                 .size(),
             4);
    QCOMPARE(
        db.scalar(QStringLiteral("select count(*) from contacts where contact_kind = 3 and contact_company = "
                                 "'ZEL' and contact_surname is null"))
            .toInt(),
        4);
    QCOMPARE(db.scalar(QStringLiteral("select contact_name from contacts where contact_id = 3")).toString(),
             QStringLiteral("Тестовый вызов"));
    // One number per service contact, as a phone-number field without description.
    QCOMPARE(
        db.scalar(QStringLiteral("select count(distinct contact_id) from contacts_ext where contact_kind = 3 "
                                 "and field_type = 0 and field_id = 0 and field_description is null "
                                 "and length(field_value) > 0"))
            .toInt(),
        4);
    // contacts_ext holds exactly those four number rows and nothing else.
    QCOMPARE(db.count(QStringLiteral("contacts_ext")), 4);

    const QStringList emptyTables {QStringLiteral("accounts"),
                                   QStringLiteral("account_ext"),
                                   QStringLiteral("accounts_contacts"),
                                   QStringLiteral("events_history"),
                                   QStringLiteral("calls_history"),
                                   QStringLiteral("reports_cache"),
                                   QStringLiteral("groups"),
                                   QStringLiteral("country"),
                                   QStringLiteral("phone_region"),
                                   QStringLiteral("crypto"),
                                   QStringLiteral("digit_settings"),
                                   QStringLiteral("contact_relations"),
                                   QStringLiteral("ommg_msgs_to_send"),
                                   QStringLiteral("ommg_msgs_to_remove"),
                                   QStringLiteral("ommg_history"),
                                   QStringLiteral("ommg_roster"),
                                   QStringLiteral("ommg_chats"),
                                   QStringLiteral("ommg_own_jids"),
                                   QStringLiteral("ommg_devices"),
                                   QStringLiteral("ommg_files")};
    // The table name is printed when one of them isn't empty.
    for (const QString &table : emptyTables)
        QVERIFY2(db.scalar(QStringLiteral("select count(*) from %1").arg(table)) == QVariant(0),
                 qPrintable(table));
    // 24 user tables: the 20 empty ones above plus version, settings, contacts and contacts_ext.
    QCOMPARE(
        db.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name not like "
                                 "'sqlite_%'"))
            .toInt(),
        24);
    // "sql is not null" skips the indexes SQLite makes itself for unique and primary-key
    // constraints, leaving three explicit ones.
    QCOMPARE(db.scalar(QStringLiteral(
                           "select count(*) from sqlite_master where type = 'index' and sql is not null"))
                 .toInt(),
             3);
    QCOMPARE(db.scalar(QStringLiteral("select name from sqlite_master where type = 'trigger'")).toString(),
             QStringLiteral("ommg_history_remove_old_rows"));
}

void TestDatabaseUtility::seededSettingsHaveTheirTextValues()
{
    QVERIFY(DatabaseUtility::applyInitialScheme(kConnection));
    InspectionConnection db(m_path);
    const QString statement = QStringLiteral("select svalue from settings where sname = ?");
    // Values come back as text, so numbers compare as strings.
    QCOMPARE(db.scalar(statement, {QStringLiteral("captureDeviceVolume")}), QVariant(QStringLiteral("100")));
    QCOMPARE(db.scalar(statement, {QStringLiteral("lastAccountId")}), QVariant(QStringLiteral("-1")));
    // Empty text differs from null: recordDirectory holds an empty string, while captureDevice
    // holds null.
    QCOMPARE(db.scalar(statement, {QStringLiteral("recordDirectory")}), QVariant(QString(u""_qs)));
    QVERIFY(db.scalar(statement, {QStringLiteral("captureDevice")}).isNull());
    // "order by sid" gives the seeding order of all 24 names.
    QCOMPARE(
        db.scalar(QStringLiteral(
                      "select group_concat(sname, ',') from (select sname from settings order by sid)"))
            .toString(),
        QStringLiteral("echoSupression,captureDevice,captureDeviceVolume,captureDeviceVolumeAuto,playDevice,"
                       "playDeviceVolume,playDeviceVolumeAuto,codecPriority,ringtoneOnIncoming,"
                       "ringtoneOnOutgoing,isRecordEnabled,isRecordOnCall,isCrashReportsSending,isShowPhoto,"
                       "isSortContacts,lastAccountId,previousConnectedAccountId,onboardingViewNeedToShow,"
                       "profileHelpViewNeedToShow,recordDirectory,ommgHistoryMaxSecondsToDelete,"
                       "ommgHistoryMinMsgsCount,isChatSound,isCallSound"));
}

void TestDatabaseUtility::deletingAnAccountCascades()
{
    QVERIFY(DatabaseUtility::applyInitialScheme(kConnection));
    // The query runs on the utility's own connection, where foreign keys are on, so the delete
    // below can cascade.
    QSqlQuery query = DatabaseUtility::query(kConnection);
    const QStringList setup {
        QStringLiteral("insert into accounts (account_id, account_name) values (7, 'a')"),
        QStringLiteral(
            "insert into account_ext (account_id, account_ext_field_type, account_ext_field_value) values "
            "(7, 0, 'sip')"),
        QStringLiteral(
            "insert into accounts_contacts (account_id, contact_kind, contact_id) values (7, 3, 1)"),
        QStringLiteral("insert into events_history (event_id, account_id) values (1, 7)"),
        QStringLiteral("insert into calls_history (event_id, duration) values (1, 5)"),
        QStringLiteral("delete from accounts where account_id = 7")};
    for (const QString &statement : setup)
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));

    InspectionConnection db(m_path);
    // Deleting account 7 must empty account_ext, accounts_contacts and events_history, and through
    // events_history also calls_history.
    for (const char *table : {"account_ext", "accounts_contacts", "events_history", "calls_history"})
        QVERIFY2(db.count(QString::fromLatin1(table)) == 0, table);
    // Contacts aren't removed with an account, so the four seed contacts remain.
    QCOMPARE(db.count(QStringLiteral("contacts")), 4);
}

void TestDatabaseUtility::settingsNamesAreUnique()
{
    QVERIFY(DatabaseUtility::applyInitialScheme(kConnection));
    QSqlQuery query = DatabaseUtility::query(kConnection);
    // isCallSound is already seeded, so a second row with that name is rejected.
    QVERIFY(!query.exec(QStringLiteral("insert into settings (sname, svalue) values ('isCallSound', 0)")));
}

void TestDatabaseUtility::failingStatementRollsTheScriptBack_data()
{
    QTest::addColumn<QByteArray>("script");
    // The third statement fails on a missing table; the create and insert before it must be
    // undone, and the fourth never runs.
    QTest::newRow("unknown table") << QByteArray("create table kept_out (x);\n"
                                                 "insert into kept_out values (1);\n"
                                                 "insert into missing values (1);\n"
                                                 "create table never_reached (x);\n");
    // The trigger aborts the second insert after the first one went through, and everything before
    // it must be undone.
    QTest::newRow("trigger aborts") << QByteArray(
        "create table kept_out (x);\n"
        "create trigger reject before insert on kept_out when new.x = 2 "
        "begin select raise(abort, 'injected'); end;\n"
        "insert into kept_out values (1);\n"
        "insert into kept_out values (2);\n"
        "create table never_reached (x);\n");
}

void TestDatabaseUtility::failingStatementRollsTheScriptBack()
{
    QFETCH(QByteArray, script);
    const QString scriptPath = m_folder.filePath(QStringLiteral("failing.sql"));
    writeFile(scriptPath, script);

    // ignoreMessage both silences the critical log and requires it, so the test fails if the error
    // isn't logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Apply query error  \\[")));
    QVERIFY(!DatabaseUtility::applyScheme(scriptPath, kConnection));

    InspectionConnection db(m_path);
    // sqlite_master is empty: even the tables and the trigger the script created are gone, so the
    // whole script ran in one transaction.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from sqlite_master")).toInt(), 0);
    // The connection is out of the transaction and usable again.
    QVERIFY(DatabaseUtility::database(kConnection).transaction());
    QVERIFY(DatabaseUtility::database(kConnection).rollback());
}

void TestDatabaseUtility::failedCommitRollsBack()
{
    // A deferred foreign key is checked only by the commit, which fails and
    // leaves SQLite's transaction open.
    const QString scriptPath = m_folder.filePath(QStringLiteral("deferred.sql"));
    writeFile(scriptPath,
              "create table parent (id integer primary key);\n"
              "create table child (parent_id integer references parent (id) deferrable initially "
              "deferred);\n"
              "insert into child values (42);\n");

    // The commit's failure is logged as critical, and applyScheme reports false.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Commit transaction error in \\[")));
    QVERIFY(!DatabaseUtility::applyScheme(scriptPath, kConnection));

    // If the failed commit had left SQLite's transaction open, this statement would join it and
    // never be committed.
    QSqlQuery query = DatabaseUtility::query(kConnection);
    QVERIFY(query.exec(QStringLiteral("create table after_failure (x)")));
    InspectionConnection db(m_path);
    // Committed on its own, outside any leftover transaction; the script is gone.
    QCOMPARE(db.scalar(QStringLiteral("select group_concat(name) from sqlite_master")).toString(),
             QStringLiteral("after_failure"));
}

void TestDatabaseUtility::failedCommitOfAnOperationRollsBack()
{
    QSqlQuery query = DatabaseUtility::query(kConnection);
    QVERIFY(query.exec(QStringLiteral("create table parent (id integer primary key)")));
    QVERIFY(
        query.exec(QStringLiteral("create table child (parent_id integer references parent (id) deferrable "
                                  "initially deferred)")));
    // The test opens the transaction itself, as an operation would, and hands it to
    // commitOrRollBack.
    QSqlDatabase database = DatabaseUtility::database(kConnection);
    QVERIFY(database.transaction());
    QVERIFY(query.exec(QStringLiteral("insert into child values (7)")));
    // finish ends the active insert query before the commit is attempted.
    query.finish();

    // The warning begins with the caller name passed as the second argument.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^caller Commit error:")));
    QVERIFY(!DatabaseUtility::commitOrRollBack(database, "caller"));
    // The rollback removed the child row that broke the deferred key.
    QCOMPARE(InspectionConnection(m_path).count(QStringLiteral("child")), 0);
    // Out of the failed transaction: a new one can begin and commit.
    QVERIFY(database.transaction());
    QVERIFY(query.exec(QStringLiteral("insert into parent values (1)")));
    QVERIFY(database.commit());
    QCOMPARE(InspectionConnection(m_path).count(QStringLiteral("parent")), 1);
}

void TestDatabaseUtility::commentPiecesAreSkippedWhole()
{
    const QString scriptPath = m_folder.filePath(QStringLiteral("comments.sql"));
    // The first piece, a comment line followed by a create, is dropped whole, so "skipped" never
    // exists; the blank piece is skipped as well, and the trigger body with its inner semicolon
    // ends up as one statement.
    writeFile(scriptPath,
              "-- a comment line\ncreate table skipped (x);\n\n\n;\n"
              "create table kept (x);\n"
              "create table with_trigger (x);\n"
              "create trigger t before insert on with_trigger begin delete from kept;  END;\n");
    QVERIFY(DatabaseUtility::applyScheme(scriptPath, kConnection));
    InspectionConnection db(m_path);
    QCOMPARE(
        db.scalar(QStringLiteral("select group_concat(name) from (select name from sqlite_master order by "
                                 "name)"))
            .toString(),
        QStringLiteral("kept,t,with_trigger"));
}

void TestDatabaseUtility::missingScriptFails()
{
    // A script that can't be opened is logged as critical and makes applyScheme fail.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Can't open \\[")));
    QVERIFY(!DatabaseUtility::applyScheme(m_folder.filePath(QStringLiteral("none.sql")), kConnection));
}

void TestDatabaseUtility::foreignKeysAreOnForTheConnection()
{
    QSqlQuery query = DatabaseUtility::query(kConnection);
    QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

// The moc include is needed because the QObject class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseUtility)
#include "tst_databaseutility.moc"
