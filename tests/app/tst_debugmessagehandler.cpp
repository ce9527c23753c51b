/*
 * Checks the debug message handler by running each logging scenario in a child process of this
 * same test program, then reading the log files and standard error that the child leaves behind.
 * runScenario is the child side: it installs DebugMessageHandler::handle and logs whatever the
 * named scenario asks for. runInChild gives every run its own XDG_CACHE_HOME, so the log folder
 * found by cacheFolderFor holds only that run's files plus any the test seeded, and it lists them
 * newest first. Two tests instead drive DestinationFile and DebugMessageHandler::logFiles in the
 * test process itself, in the folder ConfigPath reports.
 */
#include "childscenario.h"
#include "configpath.h"
#include "debugmessagehandler.h"
#include "destinationfile.h"
#include "testenvironment.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
// 8 threads with 400 lines each give 3200 lines, the exact count linesOfThreadsNeverInterleave
// expects. The thread number is matched there by a single \d, so more than ten threads would no
// longer match.
constexpr int kThreads = 8;
constexpr int kLinesPerThread = 400;
// 2500 messages of 10000 characters each are far longer than any line the handler keeps. Each
// comes out as one cut line, and the 2500 lines must be spread over rotated files.
constexpr int kFloodMessages = 2500;
constexpr int kFloodMessageCharacters = 10000;

// Matches the bracketed stamp (three dot-separated and three colon-separated two-digit fields) and
// the space that start each line in the file. Tests strip capturedLength() characters and compare
// the rest.
const QRegularExpression kStamp(QStringLiteral(R"(^\[\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d\] )"));

// Child side: logs as the scenario says and ends.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    // Held in a unique_ptr so the closing scenario can destroy the application partway through and
    // keep logging afterwards.
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    DebugMessageHandler::init();
    qInstallMessageHandler(DebugMessageHandler::handle);

    if (scenario == QLatin1String("levels")) {
        qDebug("debug line");
        qWarning("warning line");
        qCritical("critical line");
        qInfo("info line \u0436");
        // Calls the handler directly with a type value outside the ones qDebug to qInfo use. The
        // test expects this line in the file with no tag, and not on standard error.
        DebugMessageHandler::handle(static_cast<QtMsgType>(7), QMessageLogContext(),
                                    QStringLiteral("untyped line"));
    } else if (scenario == QLatin1String("threads")) {
        QList<QThread *> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread captures its own index t by value, so its lines carry that number plus a
            // running i that the parent checks for order.
            threads.append(QThread::create([t] {
                for (int i = 0; i < kLinesPerThread; ++i)
                    qDebug("thread %d line %d %s", t, i, "payload-payload-payload-payload-payload");
            }));
            threads.last()->start();
        }
        // Every thread is joined before it is deleted and before runScenario returns, so all 3200
        // lines are logged before the application goes away.
        for (QThread *thread : std::as_const(threads)) {
            thread->wait();
            delete thread;
        }
    } else if (scenario == QLatin1String("flood")) {
        // A server answering every request with a long error, logged whole.
        const QString answer(kFloodMessageCharacters, u'x');
        for (int i = 0; i < kFloodMessages; ++i)
            qDebug().noquote() << QStringLiteral("answer %1: ").arg(i) + answer;
    } else if (scenario == QLatin1String("fatal")) {
        qDebug("before the end");
        // qFatal does not return: the child aborts here, which the test sees as
        // QProcess::CrashExit, and return 0 is never reached.
        qFatal("fatal line");
    } else if (scenario == QLatin1String("closing")) {
        qDebug("while running");
        // Destroys the QCoreApplication; the message logged after this must reach neither the log
        // file nor standard error.
        application.reset();
        qDebug("while closing down");
    } else {
        qDebug("one line");
    }
    return 0;
}

// Everything a finished child run left behind: the process result, the log folder it used, and the
// program's log files found there afterwards.
struct Run
{
    ChildScenario::Result result;
    QString logFolder;
    QStringList logFiles; // of the program, newest first
};

// Builds the folder the child's handler writes to under the given cache home. Tests read and seed
// files here, so it must agree with where the handler puts them, or every run finds no files.
QString cacheFolderFor(const QString &cacheHome)
{
    return cacheHome + u'/' + QCoreApplication::applicationName() + QStringLiteral("/fb_storage");
}

// Each run gets a cache folder of its own, so each sees only its own log files.
Run runInChild(const QString &scenario, const QString &cacheHome)
{
    Run run;
    run.result = ChildScenario::run(scenario, {}, {{QStringLiteral("XDG_CACHE_HOME"), cacheHome}});
    run.logFolder = cacheFolderFor(cacheHome);
    const QDir folder(run.logFolder);
    // QDir::Time sorts by modification time, newest first. The application-name-and-underscore
    // pattern, together with QDir::Files, leaves out other programs' logs and folders.
    for (const QFileInfo &info : folder.entryInfoList(
             {QCoreApplication::applicationName() + QStringLiteral("_*")}, QDir::Files, QDir::Time))
        run.logFiles.append(info.absoluteFilePath());
    return run;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as no lines, so the size checks that follow fail instead
    // of crashing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline, so each logged message counts
    // as one line.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Creates or overwrites a file with one line and backdates its modification time, so rotation
// order can be set up by age. A failing QVERIFY ends only this helper, not the calling test.
void touch(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old\n");
    file.flush(); // a later flush would set the time again
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}
} // namespace

class TestDebugMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    void writesTaggedLines();
    void linesOfThreadsNeverInterleave();
    void fatalWritesItsLineAndAborts();
    void dropsMessagesWhileClosingDown();
    void keepsTheNewestLogFiles();
    void aLongRunKeepsItsLogWithinBounds();
    void aLongRunKeepsItsFirstFile();
    void logFilesListsOnlyMatchingFiles();
};

void TestDebugMessageHandler::writesTaggedLines()
{
    const Run run = runInChild(QStringLiteral("levels"), TestEnvironment::root() + QStringLiteral("/levels"));
    QVERIFY(run.result.finished);
    QCOMPARE(run.result.exitCode, 0);
    // A run that logs only a few lines writes exactly one file.
    QCOMPARE(run.logFiles.size(), 1);

    // The file name is the application name, an underscore, eight digits, an underscore, six
    // digits and .log, anchored at the end of the path.
    const QRegularExpression name(
        QStringLiteral("/%1_\\d{8}_\\d{6}\\.log$").arg(QCoreApplication::applicationName()));
    QVERIFY2(name.match(run.logFiles.first()).hasMatch(), qPrintable(run.logFiles.first()));

    const QStringList lines = readLines(run.logFiles.first());
    const QStringList expected {QStringLiteral("[D] debug line"), QStringLiteral("[W] warning line"),
                                QStringLiteral("[C] critical line"), QStringLiteral("[I] info line \u0436"),
                                QStringLiteral("untyped line")};
    // Lines are compared in logging order: after the stamp is stripped, each must equal its
    // expected tag and text, and the untyped line has no tag.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const auto match = kStamp.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        QCOMPARE(lines.at(i).mid(match.capturedLength()), expected.at(i));
    }

    const QString errors = QString::fromLocal8Bit(run.result.standardError);
    // Only the debug line is checked in full on standard error: level word, stamp, a colon, the
    // text, then this file's name with a line number and the runScenario function in parentheses.
    const QRegularExpression debugLine(
        QStringLiteral(
            R"(^Debug \[\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d\] : debug line \(.*tst_debugmessagehandler\.cpp:\d+, .*runScenario.*\)$)"),
        QRegularExpression::MultilineOption);
    QVERIFY2(debugLine.match(errors).hasMatch(), qPrintable(errors));
    // The other levels are checked only by their prefix at the start of a line.
    for (const char *prefix : {"\nWarning [", "\nCritical [", "\nInfo ["})
        QVERIFY2(errors.contains(QLatin1String(prefix)), prefix);
    // The untyped message goes to the file only.
    QVERIFY(!errors.contains(QLatin1String("untyped line")));
}

void TestDebugMessageHandler::linesOfThreadsNeverInterleave()
{
    const Run run =
        runInChild(QStringLiteral("threads"), TestEnvironment::root() + QStringLiteral("/threads"));
    QVERIFY(run.result.finished);
    QCOMPARE(run.result.exitCode, 0);
    QCOMPARE(run.logFiles.size(), 1);

    const QRegularExpression line(QStringLiteral(
        R"(^\[\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d\] \[D\] thread (\d) line (\d+) payload-payload-payload-payload-payload$)"));
    // nextLine[t] is the index the next line from thread t must carry; it increases as lines are
    // read.
    QList<int> nextLine(kThreads, 0);
    const QStringList lines = readLines(run.logFiles.first());
    // Exactly 3200 lines, none lost or merged; a torn line would also fail the pattern.
    QCOMPARE(lines.size(), kThreads * kLinesPerThread);
    for (const QString &text : lines) {
        const auto match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        const int thread = match.captured(1).toInt();
        // Each thread's lines arrive whole and in its own order.
        QCOMPARE(match.captured(2).toInt(), nextLine[thread]++);
    }
}

void TestDebugMessageHandler::fatalWritesItsLineAndAborts()
{
    const Run run = runInChild(QStringLiteral("fatal"), TestEnvironment::root() + QStringLiteral("/fatal"));
    QVERIFY(run.result.finished);
    // A crash exit, rather than exit code 0, shows the child really aborted.
    QCOMPARE(run.result.exitStatus, QProcess::CrashExit);
    QCOMPARE(run.logFiles.size(), 1);
    const QStringList lines = readLines(run.logFiles.first());
    // Both lines reach the file before the abort, the fatal one tagged [F], and the fatal message
    // is also echoed on standard error.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QLatin1String("[D] before the end")));
    QVERIFY(lines.at(1).endsWith(QLatin1String("[F] fatal line")));
    QVERIFY(run.result.standardError.contains("Fatal ["));
    QVERIFY(run.result.standardError.contains("fatal line"));
}

void TestDebugMessageHandler::dropsMessagesWhileClosingDown()
{
    const Run run =
        runInChild(QStringLiteral("closing"), TestEnvironment::root() + QStringLiteral("/closing"));
    // Only the message logged before the application was destroyed is written.
    QCOMPARE(run.result.exitCode, 0);
    QCOMPARE(run.logFiles.size(), 1);
    const QStringList lines = readLines(run.logFiles.first());
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QLatin1String("while running")));
    QVERIFY(!run.result.standardError.contains("while closing down"));
}

// A run that logs without end cuts long messages, goes on in new files, and
// leaves no more files than the program keeps.
void TestDebugMessageHandler::aLongRunKeepsItsLogWithinBounds()
{
    // The folder is seeded with kKeptFiles older files a day apart, so this run's own files are
    // the newest and the seeded ones must make room.
    const QString cacheHome = TestEnvironment::root() + QStringLiteral("/flood");
    const QString folder = cacheFolderFor(cacheHome);
    QVERIFY(QDir().mkpath(folder));
    const QString app = QCoreApplication::applicationName();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < DestinationFile::kKeptFiles; ++i)
        touch(folder + QStringLiteral("/%1_2026010%2_000000.log").arg(app).arg(i), now.addDays(-20 + i));

    const Run run = runInChild(QStringLiteral("flood"), cacheHome);
    QVERIFY(run.result.finished);
    QCOMPARE(run.result.exitCode, 0);
    // After the run, the folder holds exactly kKeptFiles program files, seeded and new together.
    QCOMPARE(run.logFiles.size(), DestinationFile::kKeptFiles);

    // About 10 MB of cut lines: three files of this run, named in order.
    QStringList ownFiles;
    for (const QString &path : run.logFiles) {
        // Paths without the seeded name stamp belong to this run. Prepending turns newest-first
        // into oldest-first, so ownFiles.at(0) is the run's first file and the next two carry the
        // _2 and _3 suffixes.
        if (!path.contains(QLatin1String("_2026010")))
            ownFiles.prepend(path);
    }
    QCOMPARE(ownFiles.size(), 3);
    QVERIFY(ownFiles.at(1).endsWith(QLatin1String("_2.log")));
    QVERIFY(ownFiles.at(2).endsWith(QLatin1String("_3.log")));
    int lines = 0;
    for (const QString &path : std::as_const(ownFiles)) {
        // A file may pass kMaxFileBytes by less than one more line. Lines here are plain ASCII
        // under 4200 characters, so 5000 bytes of slack is enough.
        QVERIFY(QFileInfo(path).size() <= DestinationFile::kMaxFileBytes + 5000);
        const QStringList written = readLines(path);
        for (const QString &line : written) {
            // Each 10000-character message is cut and ends with the note about the characters left
            // out.
            QVERIFY(line.size() < 4200);
            QVERIFY2(line.endsWith(QLatin1String("more characters left out]")), qPrintable(line.right(80)));
        }
        lines += int(written.size());
    }
    // All 2500 messages arrive, each as one line, across the three files.
    QCOMPARE(lines, kFloodMessages);
}

// A run that logs past the files the program keeps still keeps its first
// one, with the start-up lines a problem report needs, and the one it
// writes; the older runs' files go first. The run's files are small here.
void TestDebugMessageHandler::aLongRunKeepsItsFirstFile()
{
    // This test works in the test process itself, in ConfigPath's log folder, not in a child's
    // cache home.
    const QString folder = ConfigPath().logsPath();
    QVERIFY(QDir().mkpath(folder));
    const QString app = QCoreApplication::applicationName();
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlierRuns;
    // Three earlier runs' files, backdated ten, nine and eight days, are the oldest in the folder.
    for (int i = 0; i < 3; ++i) {
        earlierRuns.append(folder + QStringLiteral("/%1_2025010%2_000000.log").arg(app).arg(i));
        touch(earlierRuns.last(), now.addDays(-10 + i));
    }

    constexpr qint64 kFileBytes = 1000;
    // A DestinationFile with a 1000-byte limit; fileName() at this point is the run's first file,
    // which must survive rotation.
    DestinationFile destination(kFileBytes);
    const QString first = destination.fileName();
    destination.stream() << "start-up line" << Qt::endl;
    const QString line(300, u'x');
    // Sixty 301-byte lines (300 characters plus a newline) overflow the 1000-byte limit again and
    // again. continueWhenFull after each write moves on to a new file once the current one is
    // full, ending in the file named _16.
    for (int n = 0; n < 60; ++n) {
        destination.stream() << line << Qt::endl;
        destination.continueWhenFull();
    }
    const QString current = destination.fileName();
    QVERIFY(current.endsWith(QLatin1String("_16.log")));

    // Exactly kKeptFiles files remain, with the first and the current file among them and all
    // three earlier runs' files gone. So rotation removed the older runs' files rather than this
    // run's first file.
    const QStringList kept = DebugMessageHandler::logFiles({app + QStringLiteral("_*")});
    QCOMPARE(kept.size(), DestinationFile::kKeptFiles);
    QVERIFY(kept.contains(QFileInfo(first).absoluteFilePath()));
    QVERIFY(kept.contains(QFileInfo(current).absoluteFilePath()));
    // The first file still begins with the start-up line.
    QVERIFY(readLines(first).first().endsWith(QLatin1String("start-up line")));
    for (const QString &path : std::as_const(earlierRuns))
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
}

void TestDebugMessageHandler::keepsTheNewestLogFiles()
{
    const QString cacheHome = TestEnvironment::root() + QStringLiteral("/rotation");
    const QString folder = cacheFolderFor(cacheHome);
    QVERIFY(QDir().mkpath(folder));
    const QString app = QCoreApplication::applicationName();
    const QDateTime now = QDateTime::currentDateTime();
    // Ten seeded files a day apart; seeded.at(0) is the oldest.
    QStringList seeded; // oldest first
    for (int i = 0; i < 10; ++i) {
        const QString path = folder + QStringLiteral("/%1_2026010%2_000000.log").arg(app).arg(i);
        touch(path, now.addDays(-20 + i));
        seeded.append(path);
    }
    // Names outside the application-name-and-underscore pattern, and the folder below, must never
    // be touched by rotation, even though they are older.
    const QStringList foreign {folder + QStringLiteral("/voip_1.log"), folder + QStringLiteral("/report.log"),
                               folder + QStringLiteral("/%1.log").arg(app)};
    for (const QString &path : foreign)
        touch(path, now.addDays(-30));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/%1_folder").arg(app)));

    const Run run = runInChild(QStringLiteral("one line"), cacheHome);
    QCOMPARE(run.result.exitCode, 0);

    // Eight files remain: the run's new file as the newest, then seeded 9 down to 3. Seeded 0 to
    // 2, the oldest, were removed.
    QCOMPARE(run.logFiles.size(), 8);
    QVERIFY(!seeded.contains(run.logFiles.first()));
    QCOMPARE(run.logFiles.mid(1),
             QStringList({seeded.at(9), seeded.at(8), seeded.at(7), seeded.at(6), seeded.at(5), seeded.at(4),
                          seeded.at(3)}));
    for (const QString &path : foreign)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo(folder + QStringLiteral("/%1_folder").arg(app)).isDir());

    // With fewer than eight files in all, nothing more goes.
    const Run second = runInChild(QStringLiteral("one line"), cacheHome);
    // The second run adds one more file, and the count settles back at eight.
    QCOMPARE(second.logFiles.size(), 8);
}

void TestDebugMessageHandler::logFilesListsOnlyMatchingFiles()
{
    // Runs in the test process against ConfigPath's log folder.
    const QString folder = ConfigPath().logsPath();
    const QDateTime now = QDateTime::currentDateTime();
    touch(folder + QStringLiteral("/report-a.log"), now.addSecs(-60));
    touch(folder + QStringLiteral("/report-b.log"), now);
    touch(folder + QStringLiteral("/.report-hidden.log"), now);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/report-folder")));

    // Only plain files matching report* come back, newest first; the hidden file and the folder
    // are left out.
    QCOMPARE(
        DebugMessageHandler::logFiles({QStringLiteral("report*")}),
        QStringList({folder + QStringLiteral("/report-b.log"), folder + QStringLiteral("/report-a.log")}));
    // A pattern with no match gives an empty list.
    QCOMPARE(DebugMessageHandler::logFiles({QStringLiteral("nothing*")}), QStringList());
}

// Builds main from the test class together with runScenario, the child side run for each scenario
// name.
ZEL_TEST_MAIN_WITH_SCENARIOS(TestDebugMessageHandler, runScenario)
#include "tst_debugmessagehandler.moc"
