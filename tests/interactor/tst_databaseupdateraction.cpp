#include "childscenario.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databaseupdateraction.h"
#include "databaseversion.h"
#include "interactorowner.h"
#include "inworkerthreadexecutor.h"
#include "testenvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using DatabaseUpdater::DatabaseVersion;
using Interactor::Action::IA_DatabaseUpdater;

// The migration plug-ins of the database tests lie in "dbupdaters" beside this
// program: (4, 5) -> (4, 6) -> (4, 7); (3, 0) -> (3, 1), whose successor
// fails; (5, 0) -> (4, 7), which must never touch a later release's file.
Q_DECLARE_METATYPE(DatabaseVersion)

namespace {
const QString kSeedNote = QStringLiteral("a note the user keeps");
const QString kNoUpdater = QStringLiteral("Can't find updater for current DB file");
const QString kUpdateFailed = QStringLiteral("Error occurred while DB updating");

QString databasePath()
{
    return DatabaseQueries::databasePath();
}

DatabaseVersion version(int majorVersion, int minorVersion)
{
    return {majorVersion, minorVersion, QStringLiteral("KOV")};
}

// statements: how to make the file; none for no file, an empty text for a
// file of raw bytes that is no database at all.
void createFile(const QStringList &statements)
{
    if (statements.isEmpty())
        return;
    if (statements == QStringList {QString()}) {
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return;
    }
    InspectionConnection connection(databasePath());
    QVERIFY(connection.isOpen());
    for (const QString &statement : statements)
        QVERIFY2(connection.exec(statement), qPrintable(statement));
}

QStringList databaseWith(const DatabaseVersion &version)
{
    return {QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)"),
            QStringLiteral("INSERT INTO version VALUES (%1, %2, '%3')")
                .arg(version.majorVersion)
                .arg(version.minorVersion)
                .arg(version.description),
            QStringLiteral("CREATE TABLE notes (note TEXT)"),
            QStringLiteral("INSERT INTO notes VALUES ('%1')").arg(kSeedNote)};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList backups()
{
    const QFileInfo database(databasePath());
    return QDir(database.absolutePath())
        .entryList({database.fileName() + QStringLiteral(".*.backup")}, QDir::Files, QDir::Name);
}

QString backupPath()
{
    const QStringList names = backups();
    return names.size() == 1 ? QFileInfo(databasePath()).absolutePath() + u'/' + names.first() : QString();
}

DatabaseVersion versionOf(const QString &path)
{
    InspectionConnection connection(path);
    const QList<QVariantList> rows =
        connection.rows(QStringLiteral("SELECT major_id, minor_id, descr_id FROM version"));
    if (rows.size() != 1)
        return {-1, -1, QStringLiteral("no single version row")};
    return {rows.first().at(0).toInt(), rows.first().at(1).toInt(), rows.first().at(2).toString()};
}

// What an action reported, in the order the creator heard it, and what the
// worker thread did, in its own order: the signals it emitted and the pauses
// it took ("pause 4000"), which the test notes instead of waiting them out.
struct Observed
{
    QStringList signalNames;
    QString errorString;
    // Whether the file was still at its place when the creator heard the error.
    bool fileThereAtError = false;
    QStringList workerSteps;
};

} // namespace

class tst_DatabaseUpdaterAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void initTestCase();
    void init();
    void cleanup();

    void fileWithoutTroubleIsLeftAlone_data();
    void fileWithoutTroubleIsLeftAlone();
    void outdatedFileIsMigratedAfterThePause();
    void unusableFileIsKeptAsBackup_data();
    void unusableFileIsKeptAsBackup();
    void withoutRemoveOnErrorTheFileStays();
    void lockedFileIsNotTakenForAnOutdatedOne();
    void fileThatCannotBeMovedAsideEndsTheProgram();

private:
    // Runs the check on the worker thread and waits until it is over.
    Observed runCheck(bool removeOnError);
};

void tst_DatabaseUpdaterAction::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(QDir(QStringLiteral("%1/dbupdaters").arg(QCoreApplication::applicationDirPath())).exists());
}

void tst_DatabaseUpdaterAction::init()
{
    cleanup();
}

void tst_DatabaseUpdaterAction::cleanup()
{
    QFile::remove(databasePath());
    const QString folder = QFileInfo(databasePath()).absolutePath();
    for (const QString &name : backups())
        QFile::remove(folder + u'/' + name);
}

Observed tst_DatabaseUpdaterAction::runCheck(bool removeOnError)
{
    // The steps are noted where they happen, on the worker thread; the record
    // outlives this call should the action outlive it.
    struct Steps
    {
        QMutex mutex;
        QStringList names;
        void add(const QString &name)
        {
            QMutexLocker locker(&mutex);
            names.append(name);
        }
    };
    const auto steps = std::make_shared<Steps>();

    auto *action = new IA_DatabaseUpdater(removeOnError);
    action->setPause([steps](std::chrono::milliseconds pause) {
        steps->add(QStringLiteral("pause %1").arg(pause.count()));
    });
    connect(
        action, &IA_DatabaseUpdater::updateStarted, action,
        [steps] { steps->add(QStringLiteral("updateStarted")); }, Qt::DirectConnection);
    connect(
        action, &IA_DatabaseUpdater::completed, action, [steps] { steps->add(QStringLiteral("completed")); },
        Qt::DirectConnection);

    Observed observed;
    QObject creator;
    connect(action, &IA_DatabaseUpdater::updateStarted, &creator,
            [&] { observed.signalNames << QStringLiteral("updateStarted"); });
    connect(action, &IA_DatabaseUpdater::completed, &creator,
            [&] { observed.signalNames << QStringLiteral("completed"); });
    connect(action, &IA_DatabaseUpdater::errorOccurred, &creator, [&](const QString &errorString) {
        observed.signalNames << QStringLiteral("errorOccurred");
        observed.errorString = errorString;
        observed.fileThereAtError = QFileInfo::exists(databasePath());
    });

    // Runs after the check, and its report reaches this thread after the
    // check's own.
    bool markerRan = false;
    auto *marker = new Interactor::Action::IA_InWorkerThreadExecutor([] {});
    connect(marker, &Interactor::Action::IA_InWorkerThreadExecutor::executed, &creator,
            [&markerRan] { markerRan = true; });
    Interactor::Owner::instance()->inqueueAction(action);
    Interactor::Owner::instance()->inqueueAction(marker);
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(markerRan, 20000);
    }();

    QMutexLocker locker(&steps->mutex);
    observed.workerSteps = steps->names;
    return observed;
}

void tst_DatabaseUpdaterAction::fileWithoutTroubleIsLeftAlone_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("current version") << databaseWith(DatabaseVersion::current());
}

void tst_DatabaseUpdaterAction::fileWithoutTroubleIsLeftAlone()
{
    QFETCH(QStringList, statements);
    createFile(statements);
    const bool existed = QFileInfo::exists(databasePath());
    const QByteArray before = contentOf(databasePath());

    const Observed observed = runCheck(true);
    QCOMPARE(observed.signalNames, QStringList());
    // Nothing to migrate: no pause either.
    QCOMPARE(observed.workerSteps, QStringList());
    QCOMPARE(QFileInfo::exists(databasePath()), existed);
    QCOMPARE(contentOf(databasePath()), before);
    QCOMPARE(backups(), QStringList());
}

void tst_DatabaseUpdaterAction::outdatedFileIsMigratedAfterThePause()
{
    createFile(databaseWith(version(4, 5)));

    const Observed observed = runCheck(true);
    QCOMPARE(observed.signalNames,
             QStringList({QStringLiteral("updateStarted"), QStringLiteral("completed")}));
    // The pause of four seconds lies between the notice and the migration.
    QCOMPARE(observed.workerSteps,
             QStringList({QStringLiteral("updateStarted"), QStringLiteral("pause 4000"),
                          QStringLiteral("completed")}));
    QCOMPARE(versionOf(databasePath()), DatabaseVersion::current());
    InspectionConnection connection(databasePath());
    QCOMPARE(connection.scalar(QStringLiteral("SELECT note FROM notes")).toString(), kSeedNote);
    QCOMPARE(backups(), QStringList());
}

void tst_DatabaseUpdaterAction::unusableFileIsKeptAsBackup_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("migrationStarts");
    QTest::addColumn<QString>("errorString");
    // The version the kept file carries; (-1, -1) when it has no readable one.
    QTest::addColumn<DatabaseVersion>("keptVersion");
    QTest::addColumn<QStringList>("keptColumns");
    const QStringList untouched {QStringLiteral("note")};

    // The first step runs and stays; the second fails and rolls back.
    QTest::newRow("migration fails") << databaseWith(version(3, 0)) << true << kUpdateFailed << version(3, 1)
                                     << QStringList {QStringLiteral("note"), QStringLiteral("from_30")};
    QTest::newRow("no plug-in for the version")
        << databaseWith(version(4, 1)) << false << kNoUpdater << version(4, 1) << untouched;
    // Written by a later release: no plug-in may take it back.
    QTest::newRow("later release") << databaseWith(version(5, 0)) << false << kNoUpdater << version(5, 0)
                                   << untouched;
    QTest::newRow("no version row")
        << QStringList {QStringLiteral("CREATE TABLE notes (note TEXT)"),
                        QStringLiteral("INSERT INTO notes VALUES ('%1')").arg(kSeedNote)}
        << false << kNoUpdater << DatabaseVersion {-1, -1, QStringLiteral("no single version row")}
        << untouched;
    QTest::newRow("not a database") << QStringList {QString()} << false << kNoUpdater << DatabaseVersion()
                                    << QStringList();
}

void tst_DatabaseUpdaterAction::unusableFileIsKeptAsBackup()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, migrationStarts);
    QFETCH(QString, errorString);
    QFETCH(DatabaseVersion, keptVersion);
    QFETCH(QStringList, keptColumns);
    createFile(statements);
    const bool isDatabase = statements != QStringList {QString()};
    const QByteArray before = contentOf(databasePath());

    const Observed observed = runCheck(true);
    QStringList expected {QStringLiteral("errorOccurred")};
    if (migrationStarts)
        expected.prepend(QStringLiteral("updateStarted"));
    QCOMPARE(observed.signalNames, expected);
    QCOMPARE(observed.errorString, errorString);
    // The file was out of the way before the creator heard of the error, so a
    // new one can take its place.
    QVERIFY(!observed.fileThereAtError);
    QVERIFY(!QFileInfo::exists(databasePath()));

    // Nothing of the user's is lost.
    const QString kept = backupPath();
    QVERIFY2(!kept.isEmpty(), qPrintable(backups().join(u',')));
    if (!isDatabase) {
        QCOMPARE(contentOf(kept), before);
        return;
    }
    QCOMPARE(versionOf(kept), keptVersion);
    InspectionConnection connection(kept);
    QCOMPARE(connection.scalar(QStringLiteral("SELECT note FROM notes")).toString(), kSeedNote);
    QStringList columns;
    for (const QVariantList &row : connection.rows(QStringLiteral("PRAGMA table_info(notes)")))
        columns << row.at(1).toString();
    QCOMPARE(columns, keptColumns);
}

void tst_DatabaseUpdaterAction::withoutRemoveOnErrorTheFileStays()
{
    createFile(databaseWith(version(4, 1)));
    const QByteArray before = contentOf(databasePath());

    const Observed observed = runCheck(false);
    QCOMPARE(observed.signalNames, QStringList {QStringLiteral("errorOccurred")});
    QCOMPARE(observed.errorString, kNoUpdater);
    QVERIFY(observed.fileThereAtError);
    QCOMPARE(contentOf(databasePath()), before);
    QCOMPARE(backups(), QStringList());
}

// Another process holding the file says nothing about its content: it must
// neither be migrated nor moved.
void tst_DatabaseUpdaterAction::lockedFileIsNotTakenForAnOutdatedOne()
{
    createFile(databaseWith(version(4, 1)));
    const QByteArray before = contentOf(databasePath());
    {
        InspectionConnection holder(databasePath());
        QVERIFY(holder.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read")));
        const Observed observed = runCheck(true);
        QCOMPARE(observed.signalNames, QStringList());
        QVERIFY(QFileInfo::exists(databasePath()));
        QCOMPARE(backups(), QStringList());
        QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
    }
    QCOMPARE(contentOf(databasePath()), before);
}

// Nothing may take the place of a file that could not be moved aside: the
// program ends, and the file stays as it was.
void tst_DatabaseUpdaterAction::fileThatCannotBeMovedAsideEndsTheProgram()
{
    createFile(databaseWith(version(4, 1)));
    const QByteArray before = contentOf(databasePath());

    const ChildScenario::Result result = ChildScenario::run(QStringLiteral("no name for a backup"));
    QVERIFY(result.finished);
    QVERIFY2(result.exitStatus == QProcess::CrashExit || result.exitCode != 0,
             result.standardError.constData());
    QVERIFY2(result.standardError.contains("Can't delete old DB file: No free name for a backup"),
             result.standardError.constData());
    QCOMPARE(contentOf(databasePath()), before);
}

// Takes every name a backup made in the next half minute could have, then runs
// the check on the file the test left.
int runScenario(int argc, char **argv, const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario != QLatin1String("no name for a backup"))
        return 2;
    const QDateTime start = QDateTime::currentDateTime();
    for (int second = 0; second <= 30; ++second) {
        const QString stem =
            databasePath() + u'.' + start.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        for (int attempt = 0; attempt < 100; ++attempt) {
            QFile blocker(attempt == 0 ? stem + QStringLiteral(".backup")
                                       : QStringLiteral("%1-%2.backup").arg(stem).arg(attempt));
            if (!blocker.open(QIODevice::WriteOnly))
                return 3;
        }
    }
    IA_DatabaseUpdater(true).run();
    return 0;
}

void tst_DatabaseUpdaterAction::cleanupTestCase()
{
    // The worker thread must end before the process does: static clean-up
    // of the libraries it uses would race with its last events.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_DatabaseUpdaterAction, runScenario)
#include "tst_databaseupdateraction.moc"
