/*
 * Starts the real program with ZelphoneProcess and judges it by its log, by the database file and
 * by the backups kept next to that file. init removes the database and any backups before each
 * case, so each case starts with no database. One case plants a database that cannot be migrated
 * and expects it set aside as a backup, with its contents intact. One expects a second launch only
 * to hand its number to the first and exit. One expects a first run to create the database and to
 * end normally on terminate.
 */
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "testenvironment.h"
#include "zelphoneprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString kSeedNote = QStringLiteral("the user's note");

QString databasePath()
{
    return DatabaseQueries::databasePath();
}

QStringList backups()
{
    // Lists the files next to the database whose names match "<database file name>.*.backup",
    // sorted by name; the list is empty when there are none.
    const QFileInfo database(databasePath());
    return QDir(database.absolutePath())
        .entryList({database.fileName() + QStringLiteral(".*.backup")}, QDir::Files, QDir::Name);
}

// A database file of a version that no migration plug-in takes.
void createUnmigratableDatabase()
{
    InspectionConnection connection(databasePath());
    QVERIFY(connection.exec(
        QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)")));
    QVERIFY(connection.exec(QStringLiteral("INSERT INTO version VALUES (4, 1, 'KOV')")));
    QVERIFY(connection.exec(QStringLiteral("CREATE TABLE notes (note TEXT)")));
    // This row is read back from the backup later, to show that the file was set aside unchanged.
    QVERIFY(connection.exec(QStringLiteral("INSERT INTO notes VALUES (?)"), {kSeedNote}));
}

} // namespace

// The real program's start on the interactor's thread: the database check, then
// the facade's staged start, up to the point where the program is initialised.
class TestProgramStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void unusableDatabaseIsKeptAside();
    void secondLaunchLeavesTheRunningInstanceAlone();
    void startsToInitialisedAndQuits();
};

void TestProgramStartUp::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void TestProgramStartUp::init()
{
    // startsToInitialisedAndQuits relies on this: it checks that no database exists before the
    // program starts.
    QFile::remove(databasePath());
    const QString folder = QFileInfo(databasePath()).absolutePath();
    for (const QString &name : backups())
        QFile::remove(folder + u'/' + name);
}

void TestProgramStartUp::unusableDatabaseIsKeptAside()
{
    createUnmigratableDatabase();

    ZelphoneProcess program;
    QVERIFY2(program.waitForLog(QStringLiteral("start-up: the interactor's staged start has begun")),
             qPrintable(program.log()));
    // The check ended before the start, and said what became of the file.
    const QString log = program.log();
    const qsizetype reported = log.indexOf(
        QLatin1String("start-up: the database could not be used: Can't find updater for current DB file"));
    QVERIFY2(reported >= 0, qPrintable(log));
    // Both lines were found in the log, so comparing their positions shows that the database check
    // was reported before the staged start began.
    QVERIFY(reported < log.indexOf(QLatin1String("start-up: the interactor's staged start has begun")));

    const QStringList kept = backups();
    QCOMPARE(kept.size(), 1);
    // The log names the backup's file, so the user can be told where the data went.
    QVERIFY2(log.contains(kept.first()), qPrintable(log));
    {
        InspectionConnection connection(QFileInfo(databasePath()).absolutePath() + u'/' + kept.first());
        QCOMPARE(connection.scalar(QStringLiteral("SELECT note FROM notes")).toString(), kSeedNote);
    }

    // The program must end by itself, with code 0, after terminate.
    program.terminate();
    QVERIFY(program.waitForExit());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// A launch that hands its number to the running instance must neither check
// that instance's database nor start services of its own.
void TestProgramStartUp::secondLaunchLeavesTheRunningInstanceAlone()
{
    ZelphoneProcess first;
    QVERIFY2(first.waitForLog(QStringLiteral("start-up: the interactor's staged start has begun")),
             qPrintable(first.log()));

    ZelphoneProcess second({QStringLiteral("123")});
    QVERIFY2(second.waitForExit(), qPrintable(second.log()));
    QCOMPARE(second.exitCode(), 0);
    // The second process logs the first one's pid, which shows that its number reached the running
    // instance.
    QVERIFY2(second.log().contains(QStringLiteral("got response from app %1").arg(first.pid())),
             qPrintable(second.log()));
    // No "start-up:" line at all means the second launch started neither a database check nor any
    // services.
    QVERIFY2(!second.log().contains(QLatin1String("start-up:")), qPrintable(second.log()));

    first.terminate();
    QVERIFY(first.waitForExit());
    QCOMPARE(first.exitCode(), 0);
}

// A first run: the facade's start creates the database, the program reports
// itself initialised, and quits cleanly on SIGTERM.
void TestProgramStartUp::startsToInitialisedAndQuits()
{
    QVERIFY(!QFileInfo::exists(databasePath()));

    ZelphoneProcess program;
    // A longer wait, since a first run creates the database before it reports itself initialised.
    QVERIFY2(program.waitForLog(QStringLiteral("interactor initialized"), 30000), qPrintable(program.log()));
    QVERIFY2(program.waitForLog(QStringLiteral("settings loaded")), qPrintable(program.log()));
    QVERIFY(QFileInfo::exists(databasePath()));

    program.terminate();
    QVERIFY(program.waitForExit(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(!program.log().contains(QLatin1String("did not stop in time")), qPrintable(program.log()));

    InspectionConnection connection(databasePath());
    const QList<QVariantList> versions =
        connection.rows(QStringLiteral("SELECT major_id, minor_id, descr_id FROM version"));
    // The new database holds exactly one version row with these values, and with nothing set aside
    // no backup exists.
    QCOMPARE(versions.size(), 1);
    QCOMPARE(versions.first().at(0).toInt(), 4);
    QCOMPARE(versions.first().at(1).toInt(), 7);
    QCOMPARE(versions.first().at(2).toString(), QStringLiteral("KOV"));
    QCOMPARE(backups(), QStringList());
}

QTEST_GUILESS_MAIN(TestProgramStartUp)
#include "tst_programstartup.moc"
