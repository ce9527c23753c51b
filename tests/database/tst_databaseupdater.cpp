/*
 * Tests for the database updater. Each test builds a small SQLite file at a chosen version in a
 * temporary folder, lets a DatabaseUpdater inspect it and migrate it with the test plug-ins, then
 * reads the file back through its own inspection connection. It then checks the version row, the
 * columns of notes and the seeded note. init gives each test function and each data row its own
 * file name, so no two rows share a file. Other tests cover the plug-in factory's lookup and
 * release, and the backup helper that moves a file and its journal aside.
 */
#include "databasefilebackup.h"
#include "databasetestsupport.h"
#include "databaseupdater.h"
#include "databaseupdaterfactory.h"
#include "databaseupdaterplugininterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using DatabaseUpdater::DatabaseVersion;

// Migration plug-ins built for this test lie in "dbupdaters" beside it
// (see updaterplugins/CMakeLists.txt): the chain (4, 5) -> (4, 6) -> (4, 7);
// (3, 0) -> (3, 1), whose successor fails; (2, 0), which keeps its version;
// (3, 5) -> (3, 6), with no successor; (1, 0) <-> (1, 1), a circle; (1, 5),
// which removes the file; and (5, 0) -> (4, 7), which must never run on a
// file of a later release.
Q_DECLARE_METATYPE(DatabaseVersion)

namespace {
// The seed row that every migration test expects to find unchanged afterwards, whether the update
// succeeded or failed.
const QString kSeedNote = QStringLiteral("the user's note");

// A database file with a version row and a table that the plug-ins extend,
// holding one row that every migration must keep.
void createDatabase(const QString &path, const DatabaseVersion &version)
{
    // QVERIFY inside a void helper returns only from this helper on failure; the calling test
    // carries on, and its later checks are the ones that fail.
    InspectionConnection connection(path);
    QVERIFY(connection.isOpen());
    // The version table has three columns; fileVersionDecidesWhetherToUpdate shows that only the
    // first row counts.
    QVERIFY(connection.exec(
        QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)")));
    QVERIFY(connection.exec(QStringLiteral("INSERT INTO version VALUES (?, ?, ?)"),
                            {version.majorVersion, version.minorVersion, version.description}));
    QVERIFY(connection.exec(QStringLiteral("CREATE TABLE notes (note TEXT)")));
    QVERIFY(connection.exec(QStringLiteral("INSERT INTO notes VALUES (?)"), {kSeedNote}));
}

// Any result other than exactly one version row yields (-1, -1) with a marker text, which compares
// unequal to every version the tests expect.
DatabaseVersion versionOf(const QString &path)
{
    InspectionConnection connection(path);
    const QList<QVariantList> rows =
        connection.rows(QStringLiteral("SELECT major_id, minor_id, descr_id FROM version"));
    if (rows.size() != 1)
        return {-1, -1, QStringLiteral("no single version row")};
    return {rows.first().at(0).toInt(), rows.first().at(1).toInt(), rows.first().at(2).toString()};
}

QStringList columnsOfNotes(const QString &path)
{
    InspectionConnection connection(path);
    QStringList names;
    const QList<QVariantList> rows = connection.rows(QStringLiteral("PRAGMA table_info(notes)"));
    for (const QVariantList &row : rows)
        names.append(row.at(1).toString());
    return names;
}

// Raw bytes of the file, or empty if it can't be opened; later checks use this to prove a file was
// left byte for byte.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Most rows use the default description; the case test passes another one to show that the
// description takes part in comparison.
DatabaseVersion version(int majorVersion, int minorVersion,
                        const QString &description = QStringLiteral("KOV"))
{
    return {majorVersion, minorVersion, description};
}
} // namespace

// The fixture: m_folder lives for the whole run, and init resets m_path before every test function
// and data row.
class TestDatabaseUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void testPlugInsStayOutOfTheProgramsFolder();
    void chainMigratesToTheCurrentVersion();
    void unusableChainsFailAndSayWhy_data();
    void unusableChainsFailAndSayWhy();
    void fileVersionDecidesWhetherToUpdate_data();
    void fileVersionDecidesWhetherToUpdate();
    void unreadableVersionRowNeedsAnUpdate_data();
    void unreadableVersionRowNeedsAnUpdate();
    void lockedFileIsNotTakenForAnOutdatedOne();
    void missingFileOrFolderOffersNothing();
    void stepThatRemovesTheFileFails();
    void releaseUnloadsOnlyHeldPlugins();
    void backupMovesFileAndJournalTogether();

private:
    // One temporary folder for the whole run, removed with its files when the object is destroyed.
    QTemporaryDir m_folder;
    QString m_path;
};

void TestDatabaseUpdater::init()
{
    QVERIFY(m_folder.isValid());
    // For example, the row "second step fails" of unusableChainsFailAndSayWhy gives
    // unusableChainsFailAndSayWhy-second_step_fails.dat, with spaces turned into underscores.
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
    m_path = m_folder.filePath(name.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".dat"));
    // Removes any leftover file, so tests that expect no file start without one.
    QFile::remove(m_path);
    // Every test that uses the default plug-in folder depends on the built plug-ins lying there.
    QVERIFY(QDir(DatabaseUpdater::DatabaseUpdaterFactory::defaultFolder()).exists());
}

void TestDatabaseUpdater::testPlugInsStayOutOfTheProgramsFolder()
{
    // The built program loads every plug-in in "dbupdaters" beside it: a test
    // migration there would run over the user's file.
    const QString ours = QFileInfo(DatabaseUpdater::DatabaseUpdaterFactory::defaultFolder()).canonicalFilePath();
    const QDir programs(QStringLiteral(ZEL_PROGRAM_DIR "/") + DatabaseUpdater::DatabaseUpdaterFactory::folderName);
    // canonicalFilePath is empty for a path that doesn't exist, so this keeps the comparison below
    // from passing on two empty strings.
    QVERIFY(!ours.isEmpty());
    QVERIFY(ours != QFileInfo(programs.path()).canonicalFilePath());
    // Every file matching the updater naming pattern counts; the list must not be empty, or the
    // loop would prove nothing.
    const QStringList plugIns = QDir(ours).entryList({QStringLiteral("*updater_*")}, QDir::Files);
    QVERIFY(!plugIns.isEmpty());
    for (const QString &plugIn : plugIns)
        QVERIFY2(!programs.exists(plugIn), qPrintable(plugIn));
}

void TestDatabaseUpdater::chainMigratesToTheCurrentVersion()
{
    createDatabase(m_path, version(4, 5));
    DatabaseUpdater::DatabaseUpdater updater(m_path);
    // The file at (4, 5) differs from the current version, and the (4, 5) plug-in is present, so
    // both checks hold before the run.
    QVERIFY(updater.needToUpdate());
    QVERIFY(updater.readyToUpdate());

    // The run goes (4, 5) -> (4, 6) -> (4, 7), and afterwards the file no longer needs an update
    // and no error is left.
    QVERIFY(updater.update());
    QVERIFY(!updater.needToUpdate());
    QVERIFY(updater.errorString().isEmpty());
    QCOMPARE(versionOf(m_path), DatabaseVersion::current());
    // Both steps ran, in order, on the same file, and the user's row survived.
    QCOMPARE(columnsOfNotes(m_path),
             QStringList({QStringLiteral("note"), QStringLiteral("from_45"), QStringLiteral("from_46")}));
    InspectionConnection connection(m_path);
    QCOMPARE(connection.scalar(QStringLiteral("SELECT note FROM notes")).toString(), kSeedNote);
}

void TestDatabaseUpdater::unusableChainsFailAndSayWhy_data()
{
    QTest::addColumn<DatabaseVersion>("initial");
    QTest::addColumn<bool>("readyToUpdate");
    QTest::addColumn<DatabaseVersion>("final");
    QTest::addColumn<QStringList>("finalColumns");
    QTest::addColumn<QString>("errorPart");

    const QString note = QStringLiteral("note");
    // No plug-in starts at (4, 1), so readyToUpdate is false and the file stays as it was.
    QTest::newRow("no plug-in for the version") << version(4, 1) << false << version(4, 1)
                                                << QStringList {note} << QStringLiteral("No updater takes");
    // The failing step rolled back its own change; the step before it stays.
    QTest::newRow("second step fails")
        << version(3, 0) << true << version(3, 1) << QStringList {note, QStringLiteral("from_30")}
        << QStringLiteral("migration from version (3, 1, \"KOV\") failed");
    // The (2, 0) step leaves the version row at (2, 0), so the chain can't advance and the update
    // fails.
    QTest::newRow("step keeps the version") << version(2, 0) << true << version(2, 0) << QStringList {note}
                                            << QStringLiteral("left the version unchanged");
    // (1, 0) -> (1, 1) -> (1, 0): both steps ran and added their columns, and reaching a version
    // already seen ends the run.
    QTest::newRow("steps lead in a circle")
        << version(1, 0) << true << version(1, 0)
        << QStringList {note, QStringLiteral("from_10"), QStringLiteral("from_11")}
        << QStringLiteral("led back to version (1, 0, \"KOV\")");
    // The chain ends at (3, 6), below the current version; the first step's column and version
    // stay.
    QTest::newRow("chain stops below the current version")
        << version(3, 5) << true << version(3, 6) << QStringList {note, QStringLiteral("from_35")}
        << QStringLiteral("No updater takes the database file at version (3, 6, \"KOV\")");
    // A plug-in from (5, 0) exists: a later release's file is refused all the same.
    QTest::newRow("later major version") << version(5, 0) << false << version(5, 0) << QStringList {note}
                                         << QStringLiteral("newer than this program knows");
    // A later minor version within the current major counts as newer too, and no plug-in runs.
    QTest::newRow("later minor version") << version(4, 8) << false << version(4, 8) << QStringList {note}
                                         << QStringLiteral("newer than this program knows");
}

void TestDatabaseUpdater::unusableChainsFailAndSayWhy()
{
    QFETCH(DatabaseVersion, initial);
    QFETCH(bool, readyToUpdate);
    QFETCH(DatabaseVersion, final);
    QFETCH(QStringList, finalColumns);
    QFETCH(QString, errorPart);

    createDatabase(m_path, initial);
    DatabaseUpdater::DatabaseUpdater updater(m_path);
    QVERIFY(updater.needToUpdate());
    QCOMPARE(updater.readyToUpdate(), readyToUpdate);
    // fileIsNewer must agree with the version's own comparison for every row; only the two later
    // rows are newer.
    QCOMPARE(updater.fileIsNewer(), initial.isNewerThanCurrent());

    // After any failure needToUpdate stays true, so the file is still seen as outdated.
    QVERIFY(!updater.update());
    QVERIFY2(updater.errorString().contains(errorPart), qPrintable(updater.errorString()));
    QVERIFY(updater.needToUpdate());
    QCOMPARE(versionOf(m_path), final);
    QCOMPARE(columnsOfNotes(m_path), finalColumns);
    InspectionConnection connection(m_path);
    QCOMPARE(connection.scalar(QStringLiteral("SELECT note FROM notes")).toString(), kSeedNote);
}

void TestDatabaseUpdater::fileVersionDecidesWhetherToUpdate_data()
{
    QTest::addColumn<QList<DatabaseVersion>>("rows");
    QTest::addColumn<bool>("needToUpdate");
    QTest::addColumn<bool>("readyToUpdate");

    QTest::newRow("current") << QList<DatabaseVersion> {DatabaseVersion::current()} << false << false;
    // The same numbers as the current version but a lowercase description still need an update, so
    // the description is compared case-sensitively; no plug-in starts there.
    QTest::newRow("description differs in case")
        << QList<DatabaseVersion> {version(4, 7, QStringLiteral("kov"))} << true << false;
    QTest::newRow("older minor with a plug-in") << QList<DatabaseVersion> {version(4, 6)} << true << true;
    // Only the first row counts: a current first row means no update, even though the second row
    // is older.
    QTest::newRow("first of several rows decides")
        << QList<DatabaseVersion> {DatabaseVersion::current(), version(4, 5)} << false << false;
}

void TestDatabaseUpdater::fileVersionDecidesWhetherToUpdate()
{
    QFETCH(QList<DatabaseVersion>, rows);
    QFETCH(bool, needToUpdate);
    QFETCH(bool, readyToUpdate);

    createDatabase(m_path, rows.first());
    {
        // The scope closes this connection before the updater opens the file.
        InspectionConnection connection(m_path);
        for (qsizetype index = 1; index < rows.size(); ++index)
            QVERIFY(connection.exec(
                QStringLiteral("INSERT INTO version VALUES (?, ?, ?)"),
                {rows.at(index).majorVersion, rows.at(index).minorVersion, rows.at(index).description}));
    }
    const DatabaseUpdater::DatabaseUpdater updater(m_path);
    QCOMPARE(updater.needToUpdate(), needToUpdate);
    QCOMPARE(updater.readyToUpdate(), readyToUpdate);
    QCOMPARE(updater.fileVersion(), rows.first());
    QVERIFY(!updater.fileUnreadable());
}

void TestDatabaseUpdater::unreadableVersionRowNeedsAnUpdate_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QByteArray>("rawContent");

    QTest::newRow("no version table")
        << QStringList {QStringLiteral("CREATE TABLE notes (note TEXT)")} << QByteArray();
    QTest::newRow("empty version table") << QStringList {QStringLiteral(
        "CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)")}
                                         << QByteArray();
    QTest::newRow("column descr_id missing")
        << QStringList {QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER)"),
                        QStringLiteral("INSERT INTO version VALUES (4, 5)")}
        << QByteArray();
    // 4096 bytes of filler, which SQLite can't read as a database.
    QTest::newRow("not a database") << QStringList() << QByteArray(4096, 'x');
}

void TestDatabaseUpdater::unreadableVersionRowNeedsAnUpdate()
{
    QFETCH(QStringList, statements);
    QFETCH(QByteArray, rawContent);

    // Empty raw content means the file is built through SQL; otherwise the bytes are written
    // directly.
    if (rawContent.isEmpty()) {
        InspectionConnection connection(m_path);
        for (const QString &statement : std::as_const(statements))
            QVERIFY(connection.exec(statement));
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rawContent);
    }
    const QByteArray before = contentOf(m_path);

    DatabaseUpdater::DatabaseUpdater updater(m_path);
    // Content that is not a readable version asks for the plug-in of the
    // initial version; none of the test plug-ins offers it.
    QVERIFY(updater.needToUpdate());
    // Unlike a locked file, such content counts as readable, and its version is the
    // default-constructed one.
    QVERIFY(!updater.fileUnreadable());
    QCOMPARE(updater.fileVersion(), DatabaseVersion());
    QVERIFY(!updater.readyToUpdate());
    QVERIFY(!updater.update());
    // The failed update must leave the file byte for byte as it was.
    QCOMPARE(contentOf(m_path), before);
}

void TestDatabaseUpdater::lockedFileIsNotTakenForAnOutdatedOne()
{
    createDatabase(m_path, DatabaseVersion::current());
    InspectionConnection holder(m_path);
    // Exclusive locking mode plus an open exclusive transaction keeps every other connection from
    // reading the file.
    QVERIFY(holder.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
    QVERIFY(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    {
        const DatabaseUpdater::DatabaseUpdater updater(m_path);
        // A file that can't be read is reported as unreadable with an error, and not as outdated,
        // so nothing would migrate it.
        QVERIFY(updater.fileUnreadable());
        QVERIFY(!updater.needToUpdate());
        QVERIFY(!updater.readyToUpdate());
        QVERIFY(!updater.errorString().isEmpty());
    }

    QVERIFY(holder.exec(QStringLiteral("COMMIT")));
    QVERIFY(holder.exec(QStringLiteral("PRAGMA locking_mode = NORMAL")));
    // Leaving exclusive mode releases the lock with the next access.
    QVERIFY(holder.scalar(QStringLiteral("SELECT count(*) FROM version")).isValid());
    // Once the lock is gone, the same current file reads normally and needs no update.
    const DatabaseUpdater::DatabaseUpdater updater(m_path);
    QVERIFY(!updater.fileUnreadable());
    QVERIFY(!updater.needToUpdate());
}

void TestDatabaseUpdater::missingFileOrFolderOffersNothing()
{
    {
        // No file at m_path: there is nothing to update, and update must not create one.
        DatabaseUpdater::DatabaseUpdater updater(m_path);
        QVERIFY(!updater.needToUpdate());
        QVERIFY(!updater.readyToUpdate());
        QVERIFY(!updater.update());
        QVERIFY(!QFile::exists(m_path));
    }

    createDatabase(m_path, version(4, 5));
    // The second argument points to a plug-in folder that doesn't exist, so the file needs an
    // update but nothing can perform it, and its version stays.
    DatabaseUpdater::DatabaseUpdater updater(m_path, m_folder.filePath(QStringLiteral("no-such-folder")));
    QVERIFY(updater.needToUpdate());
    QVERIFY(!updater.readyToUpdate());
    QVERIFY(!updater.update());
    QCOMPARE(versionOf(m_path), version(4, 5));
}

void TestDatabaseUpdater::stepThatRemovesTheFileFails()
{
    createDatabase(m_path, version(1, 5));
    DatabaseUpdater::DatabaseUpdater updater(m_path);
    QVERIFY(updater.readyToUpdate());
    // No file is no database at the current version.
    QVERIFY(!updater.update());
    QVERIFY2(updater.errorString().contains(QStringLiteral("removed the database file")),
             qPrintable(updater.errorString()));
    // The file stays removed; the updater doesn't bring it back.
    QVERIFY(!QFile::exists(m_path));
}

void TestDatabaseUpdater::releaseUnloadsOnlyHeldPlugins()
{
    DatabaseUpdater::DatabaseUpdaterFactory factory;
    // No plug-in starts at (9, 9), so the lookup yields null.
    QVERIFY(!factory.findExporter(9, 9, QStringLiteral("KOV")));
    DatabaseUpdaterPluginInterface *const plugin = factory.findExporter(4, 5, QStringLiteral("KOV"));
    QVERIFY(plugin);
    int majorVersion = -1;
    int minorVersion = -1;
    QString description;
    // sourceVersion reports through its out-parameters the version the plug-in migrates from.
    plugin->sourceVersion(majorVersion, minorVersion, description);
    QCOMPARE(version(majorVersion, minorVersion, description), version(4, 5));
    // A second lookup hands out the same loaded instance.
    QCOMPARE(factory.findExporter(4, 5, QStringLiteral("KOV")), plugin);

    // The first release of the held plug-in succeeds, and a second release of the same pointer
    // returns false.
    QVERIFY(factory.release(plugin));
    QVERIFY(!factory.release(plugin));
}

void TestDatabaseUpdater::backupMovesFileAndJournalTogether()
{
    createDatabase(m_path, version(4, 1));
    // The journal lies beside the database under the same path with "-journal" added.
    const QString journal = m_path + QStringLiteral("-journal");
    {
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("journal");
    }
    const QByteArray databaseContent = contentOf(m_path);
    // A fixed moment makes the backup name predictable.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));

    const DatabaseFileBackup::Result first = DatabaseFileBackup::moveAside(m_path, when);
    QVERIFY2(first.moved, qPrintable(first.errorString));
    // The name is the database path plus the moment as date and time digits and ".backup".
    QCOMPARE(first.backupPath, m_path + QStringLiteral(".20260304-050607.backup"));
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(contentOf(first.backupPath), databaseContent);
    // The journal moves along and takes the backup path plus "-journal".
    QCOMPARE(contentOf(first.backupPath + QStringLiteral("-journal")), QByteArray("journal"));

    // A second failure within the same second keeps the first backup.
    createDatabase(m_path, version(4, 2));
    // The same moment again: the name gains "-1" rather than overwriting the first backup.
    const DatabaseFileBackup::Result second = DatabaseFileBackup::moveAside(m_path, when);
    QVERIFY(second.moved);
    QCOMPARE(second.backupPath, m_path + QStringLiteral(".20260304-050607-1.backup"));
    QCOMPARE(versionOf(second.backupPath), version(4, 2));
    QCOMPARE(contentOf(first.backupPath), databaseContent);

    // No file is left at m_path, so nothing moves, and that is not an error.
    const DatabaseFileBackup::Result nothing = DatabaseFileBackup::moveAside(m_path, when);
    QVERIFY(!nothing.moved);
    QVERIFY(nothing.errorString.isEmpty());
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include is needed because
// the QObject class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseUpdater)
#include "tst_databaseupdater.moc"
