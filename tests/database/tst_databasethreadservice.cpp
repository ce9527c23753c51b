/*
 * Tests the database thread service: one long-lived thread owns the database connection and runs
 * posted commands one at a time, in posting order. The service is created on first use, along with
 * the database file and its schema; release runs what is still queued and stops the thread; a
 * later post starts a new one. FunctionCommand and JournalCommand are probe commands that report
 * which thread they ran on and whether their runs overlapped. Cases that may crash or must end the
 * program run in a child process, which scenarioMain serves by scenario name.
 */
#include "childscenario.h"
#include "databasecommandbasic.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databaseutility.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// Runs a function on the database thread and reports the thread it ran on.
class FunctionCommand : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    // Runs the given function, then emits ran with the current thread, so the test can see both
    // the effect and the thread it happened on.
    explicit FunctionCommand(std::function<void()> function)
        : m_function(std::move(function))
    { }
    void run() override
    {
        m_function();
        emit ran(QThread::currentThread());
    }

signals:
    void ran(QThread *thread);

private:
    std::function<void()> m_function;
};

// Records its run in a shared journal, checking that no other command overlaps.
struct Journal
{
    // Guards order, which commands append to from the database thread while the test may read it.
    QMutex lock;
    QList<int> order;
    // Number of commands inside run at this moment; any value above one means two runs overlapped.
    std::atomic<int> running {0};
    std::atomic<bool> overlapped {false};
};

class JournalCommand : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    JournalCommand(Journal *journal, int sequence)
        : m_journal(journal)
        , m_sequence(sequence)
    { }
    void run() override
    {
        // fetch_add returns the count before this run entered, so a nonzero value means another
        // command was still running.
        if (m_journal->running.fetch_add(1) != 0)
            m_journal->overlapped = true;
        {
            QMutexLocker locker(&m_journal->lock);
            m_journal->order.append(m_sequence);
        }
        m_journal->running.fetch_sub(1);
    }

private:
    Journal *m_journal;
    int m_sequence;
};

// Does not override run, so posting it exercises the base class's run.
class PlainCommand : public DatabaseCommandBasic
{
    Q_OBJECT
};

// Entry point for the child-process scenarios. Exit code 0 means success, 1 means lost commands, 2
// means an unknown scenario and 3 means the poster thread hung.
int scenarioMain(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario == QLatin1String("unopenable")) {
        // A folder where the file should be: the driver cannot open it.
        QDir().mkpath(DatabasePath::get());
        DatabaseThreadService::instance();
        return 0;
    }
    if (scenario == QLatin1String("postsDuringReleases")) {
        // One thread posts without pause while this one releases the service
        // again and again: every post must reach a living service and run.
        constexpr int kReleases = 150;
        // Caps the posts so the loop ends even if the releases finish much later than expected.
        constexpr int kMaxPosts = 2000000;
        std::atomic<int> ran {0};
        std::atomic<bool> stop {false};
        int posted = 0;
        QScopedPointer<QThread> poster(QThread::create([&] {
            while (!stop.load() && posted < kMaxPosts) {
                // Each command increments ran on the database thread, so ran counts the posts that
                // actually executed.
                DatabaseThreadService::instanceExecuteCommand(new FunctionCommand([&ran] { ++ran; }));
                ++posted;
            }
        }));
        poster->start();
        for (int i = 0; i < kReleases; ++i)
            DatabaseThreadService::release();
        stop = true;
        if (!poster->wait(60000))
            return 3;
        // Runs the commands still queued after the last post, so ran can be compared with posted.
        DatabaseThreadService::release();
        return ran.load() == posted ? 0 : 1;
    }
    return 2;
}
} // namespace

class TestDatabaseThreadService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstPostCreatesAPrivateFileWithTheSchema();
    void existingFileIsLeftAlone_data();
    void existingFileIsLeftAlone();
    void commandsRunOnTheDatabaseThreadAndAreDeleted();
    void reusableCommandRunsTwice();
    void baseRunAnswersResultReady();
    void commandsFromTwoThreadsRunOneAtATimeInPostingOrder();
    void commandPostedFromACommandRunsAtOnce();
    void releaseRunsEveryQueuedCommand();
    void releaseThenPostStartsANewThread();
    void postsFromAnotherThreadSurviveReleases();
    void simultaneousFirstUseStartsOneService();
    void lastInsertRowId();
    void queriesOffTheDatabaseThreadFindNoConnection();
    void newFileWithoutSchemaIsRefusedAndRemoved();
    void unopenableFileStopsTheProgram();

private:
    QThread *runOnDatabaseThread(std::function<void()> function);
};

void TestDatabaseThreadService::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void TestDatabaseThreadService::cleanup()
{
    DatabaseThreadService::release();
    QFile::remove(DatabasePath::get());
}

// Returns the thread the function ran on, or null if no answer came within ten seconds.
QThread *TestDatabaseThreadService::runOnDatabaseThread(std::function<void()> function)
{
    // The answer arrives queued in this thread, so whatever the function
    // wrote is visible here once it has arrived.
    QThread *ranOn = nullptr;
    // The receiver lives in this thread, so the ran signal is delivered queued here and is
    // processed while qWaitFor spins the event loop.
    QObject receiver;
    auto *command = new FunctionCommand(std::move(function));
    connect(command, &FunctionCommand::ran, &receiver, [&ranOn](QThread *thread) { ranOn = thread; });
    DatabaseThreadService::instanceExecuteCommand(command);
    return QTest::qWaitFor([&ranOn] { return ranOn != nullptr; }, 10000) ? ranOn : nullptr;
}

void TestDatabaseThreadService::firstPostCreatesAPrivateFileWithTheSchema()
{
    const QString path = DatabasePath::get();
    QVERIFY(!QFileInfo::exists(path));
    int settingsRows = -1;
    runOnDatabaseThread([&settingsRows] {
        QSqlQuery query = DatabaseQueries::getQuery();
        if (query.exec(QStringLiteral("select count(*) from settings")) && query.next())
            settingsRows = query.value(0).toInt();
    });
    // The count of settings rows a freshly created schema is expected to hold.
    QCOMPARE(settingsRows, 24);
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions file = QFileInfo(path).permissions();
    QVERIFY(file.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Neither the file nor its folder may carry any group or other permission bit; only the owner
    // may read and write.
    QVERIFY(!(file & others));
    QVERIFY(!(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others));
    QCOMPARE(DatabaseQueries::databasePath(), path);
    QVERIFY(path.endsWith(QLatin1String("/tarvelin.dat")));
}

void TestDatabaseThreadService::existingFileIsLeftAlone_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("file with a table") << false;
    QTest::newRow("empty file") << true;
}

// Any file already at the path, even one of zero bytes, must be opened as it is, with no schema
// script run on it.
void TestDatabaseThreadService::existingFileIsLeftAlone()
{
    QFETCH(bool, empty);
    const QString path = DatabasePath::get();
    if (empty) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        InspectionConnection db(path);
        QVERIFY(db.exec(QStringLiteral("create table mine (x)")));
        QVERIFY(db.exec(QStringLiteral("insert into mine values ('kept')")));
    }
    QStringList tables;
    runOnDatabaseThread([&tables] {
        QSqlQuery query = DatabaseQueries::getQuery();
        query.exec(QStringLiteral("select name from sqlite_master where type = 'table'"));
        while (query.next())
            tables.append(query.value(0).toString());
    });
    QCOMPARE(tables, empty ? QStringList() : QStringList {QStringLiteral("mine")});
    if (!empty)
        QCOMPARE(InspectionConnection(path).scalar(QStringLiteral("select x from mine")).toString(),
                 QStringLiteral("kept"));
}

void TestDatabaseThreadService::commandsRunOnTheDatabaseThreadAndAreDeleted()
{
    auto *command = new FunctionCommand([] {});
    QPointer<FunctionCommand> guard(command);
    QSignalSpy ran(command, &FunctionCommand::ran);
    QSignalSpy destroyed(command, &QObject::destroyed);
    DatabaseThreadService::instanceExecuteCommand(command);
    // The command is deleted after running because auto-delete is on by default, which shows up as
    // the destroyed signal.
    QTRY_VERIFY_WITH_TIMEOUT(!destroyed.isEmpty(), 10000);
    QCOMPARE(ran.count(), 1);
    // The service is itself a QThread, and the command must have run in it.
    QCOMPARE(ran.first().first().value<QThread *>(),
             static_cast<QThread *>(DatabaseThreadService::instance()));
}

void TestDatabaseThreadService::reusableCommandRunsTwice()
{
    auto *command = new FunctionCommand([] {});
    // With auto-delete off, the service keeps the command after the first run, so the same object
    // can be posted twice.
    command->setAutoDelete(false);
    QSignalSpy ran(command, &FunctionCommand::ran);
    DatabaseThreadService::instanceExecuteCommand(command);
    DatabaseThreadService::instanceExecuteCommand(command);
    QTRY_COMPARE_WITH_TIMEOUT(ran.count(), 2, 10000);
    // Still alive in the database thread; its owner deletes it.
    QCOMPARE(command->thread(), static_cast<QThread *>(DatabaseThreadService::instance()));
    // Released first, so the database thread is stopped and no longer running the command when it
    // is deleted.
    DatabaseThreadService::release();
    delete command;
}

void TestDatabaseThreadService::baseRunAnswersResultReady()
{
    auto *command = new PlainCommand;
    // The base run is expected to emit resultReady exactly once.
    QSignalSpy ready(command, &DatabaseCommandBasic::resultReady);
    DatabaseThreadService::instanceExecuteCommand(command);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
}

void TestDatabaseThreadService::commandsFromTwoThreadsRunOneAtATimeInPostingOrder()
{
    constexpr int kPerThread = 300;
    Journal journal;
    QMutex postLock;
    QList<int> posted;
    int nextSequence = 0;
    auto poster = [&] {
        for (int i = 0; i < kPerThread; ++i) {
            // The sequence number and the post are one step, so the posting
            // order is known.
            QMutexLocker locker(&postLock);
            const int sequence = nextSequence++;
            posted.append(sequence);
            DatabaseThreadService::instanceExecuteCommand(new JournalCommand(&journal, sequence));
        }
    };
    DatabaseThreadService::instance();
    QScopedPointer<QThread> first(QThread::create(poster));
    QScopedPointer<QThread> second(QThread::create(poster));
    first->start();
    second->start();
    QVERIFY(first->wait(30000));
    QVERIFY(second->wait(30000));
    // Whatever the posters queued but the thread had not yet run is executed before the journal is
    // checked.
    DatabaseThreadService::release(); // runs what is still queued

    QCOMPARE(journal.order.size(), 2 * kPerThread);
    // The run order must match the order recorded under postLock, and no two runs may overlap.
    QCOMPARE(journal.order, posted);
    QVERIFY(!journal.overlapped);
}

void TestDatabaseThreadService::commandPostedFromACommandRunsAtOnce()
{
    QList<int> order;
    runOnDatabaseThread([&order] {
        order.append(1);
        // Posting from the database thread itself runs the command at once, inside this call, so 2
        // lands between 1 and 3.
        DatabaseThreadService::instanceExecuteCommand(new FunctionCommand([&order] { order.append(2); }));
        order.append(3);
    });
    QCOMPARE(order, (QList<int> {1, 2, 3}));
}

void TestDatabaseThreadService::releaseRunsEveryQueuedCommand()
{
    constexpr int kCommands = 400;
    runOnDatabaseThread([] {
        DatabaseQueries queries;
        // Counting runs needs no durable writes; this keeps the test fast on a busy disk.
        queries.execQuery(QStringLiteral("PRAGMA synchronous = OFF"));
        queries.execQuery(QStringLiteral("create table drained (n integer)"));
    });
    for (int i = 0; i < kCommands; ++i) {
        DatabaseThreadService::instanceExecuteCommand(new FunctionCommand([i] {
            QSqlQuery query = DatabaseQueries::getQuery();
            query.prepare(QStringLiteral("insert into drained values (?)"));
            query.addBindValue(i);
            query.exec();
        }));
    }
    // Returns only after the queue has drained, so all 400 rows are visible to the separate
    // connection.
    DatabaseThreadService::release();
    InspectionConnection db(DatabasePath::get());
    QCOMPARE(db.count(QStringLiteral("drained")), kCommands);
}

void TestDatabaseThreadService::releaseThenPostStartsANewThread()
{
    QThread *first = runOnDatabaseThread([] {});
    QVERIFY(first);
    DatabaseThreadService::release();
    QString tableCount;
    QThread *second = runOnDatabaseThread([&tableCount] {
        QSqlQuery query = DatabaseQueries::getQuery();
        if (query.exec(QStringLiteral("select count(*) from settings")) && query.next())
            tableCount = query.value(0).toString();
    });
    QVERIFY(second);
    QVERIFY(second->isRunning());
    // The new thread reopens the existing file and finds the same settings rows that the first
    // thread's schema wrote.
    QCOMPARE(tableCount, QStringLiteral("24")); // the same file, opened again
}

void TestDatabaseThreadService::postsFromAnotherThreadSurviveReleases()
{
    // In a child: a service freed under a post crashes the process or loses the command.
    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("postsDuringReleases"), {}, {}, 120000);
    QVERIFY2(child.finished, child.standardError.constData());
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QCOMPARE(child.exitCode, 0);
}

void TestDatabaseThreadService::simultaneousFirstUseStartsOneService()
{
    // Starts with no service, so the four threads race to create the first one.
    DatabaseThreadService::release();
    QSemaphore go;
    std::atomic<DatabaseThreadService *> seen[4] = {};
    QList<QThread *> threads;
    for (int i = 0; i < 4; ++i) {
        threads.append(QThread::create([&go, &seen, i] {
            go.acquire();
            seen[i] = DatabaseThreadService::instance();
        }));
        threads.last()->start();
    }
    // All four threads are let go at once, so their instance() calls overlap as closely as
    // possible.
    go.release(4);
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    for (int i = 1; i < 4; ++i)
        QCOMPARE(seen[i].load(), seen[0].load());
    QVERIFY(seen[0].load());
}

void TestDatabaseThreadService::lastInsertRowId()
{
    // An existing file: no schema script ran on this connection.
    QVERIFY(InspectionConnection(DatabasePath::get())
                .exec(QStringLiteral("create table groups (group_id integer "
                                     "primary key, group_name text)")));
    int beforeInsert = -1;
    int afterInsert = -1;
    runOnDatabaseThread([&] {
        DatabaseQueries queries;
        beforeInsert = queries.getLastInsertRowId();
        queries.execQuery(QStringLiteral("insert into groups (group_id, group_name) values (41, 'a')"));
        afterInsert = queries.getLastInsertRowId();
    });
    // No insert has yet run on this connection, so the last row id starts at 0. It becomes 41
    // because SQLite uses an integer primary key as the rowid.
    QCOMPARE(beforeInsert, 0);
    QCOMPARE(afterInsert, 41);
}

void TestDatabaseThreadService::queriesOffTheDatabaseThreadFindNoConnection()
{
    DatabaseThreadService::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("last_insert_rowid\\(\\) failed")));
    // The database connection belongs to the database thread, so from the test thread the query
    // fails with a warning and the row id falls back to 0.
    QCOMPARE(DatabaseQueries().getLastInsertRowId(), 0);
    QVERIFY(!DatabaseQueries::getDatabase().isValid());
}

void TestDatabaseThreadService::newFileWithoutSchemaIsRefusedAndRemoved()
{
    const QString path = QDir::temp().filePath(QStringLiteral("no-schema.dat"));
    DatabaseThreadBase thread(false);
    // Connecting to a new file without creating the schema must fail and delete the file it
    // created.
    QVERIFY(!thread.connect(path));
    QVERIFY(!QFileInfo::exists(path));
}

void TestDatabaseThreadService::unopenableFileStopsTheProgram()
{
    const QString home = QDir::temp().filePath(QStringLiteral("unopenable-home"));
    QVERIFY(QDir().mkpath(home));
    const ChildScenario::Result result =
        ChildScenario::run(QStringLiteral("unopenable"), {}, {{QStringLiteral("HOME"), home}});
    QVERIFY(result.finished);
    // Stopping the program may show up either as a crash or as a nonzero exit code; both are
    // accepted.
    QVERIFY(result.exitStatus == QProcess::CrashExit || result.exitCode != 0);
    QVERIFY2(result.standardError.contains("Can't connect to database"), result.standardError.constData());
}

ZEL_TEST_MAIN_WITH_SCENARIOS(TestDatabaseThreadService, scenarioMain)
#include "tst_databasethreadservice.moc"
