/*
 * Tests the log handler that renames library domains and names in each record and writes it to a C
 * FILE. initTestCase installs the handler once, and useFilteredLogFile then picks the FILE that
 * records go to; nullptr detaches it. Each written line must match linePattern: a date and a time
 * with milliseconds, then the renamed domain, the level and the message. cleanup detaches the file
 * after every test, because each LogTarget closes its FILE when it goes out of scope. One scenario
 * runs in a child process so that its standard output can be captured and checked.
 */
#include "childscenario.h"
#include "filteredlogfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <bctoolbox/logging.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Date, time with milliseconds, then domain-level-message.
const QRegularExpression &linePattern()
{
    // Capture 1 is the domain, 2 the level name and 3 the message; the domain cannot hold a space,
    // and "badlevel" is the name the trace row expects.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} ([^ ]+?)-(debug|message|warning|error|"
        "fatal|badlevel)-(.*)$"));
    return pattern;
}

void enableAllLevels(const char *domain)
{
    // TRACE is part of the mask so that trace records reach the handler at all.
    bctbx_set_log_level_mask(
        domain, BCTBX_LOG_DEBUG | BCTBX_LOG_TRACE | BCTBX_LOG_MESSAGE | BCTBX_LOG_WARNING | BCTBX_LOG_ERROR);
}

// A file the handler writes into, read back as lines.
class LogTarget
{
public:
    // "w" truncates, so rows reusing the same path start empty; m_file is null if fopen fails.
    explicit LogTarget(const QString &path)
        : m_path(path)
        , m_file(fopen(QFile::encodeName(path).constData(), "w"))
    { }
    ~LogTarget()
    {
        if (m_file)
            fclose(m_file);
    }
    FILE *file() const { return m_file; }
    // Reads through a separate QFile while m_file is still open, so it sees only bytes already
    // flushed out of the FILE's buffer.
    QList<QByteArray> lines() const
    {
        QFile reader(m_path);
        if (!reader.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> result = reader.readAll().split('\n');
        // A trailing newline leaves an empty last element after split; dropping it makes the count
        // equal the records, and an empty file gives an empty list.
        if (!result.isEmpty() && result.constLast().isEmpty())
            result.removeLast();
        return result;
    }

private:
    QString m_path;
    FILE *m_file;
};

// Runs inside the child process and logs once before, once during and once after the file is
// attached. It returns 2 for an unknown scenario, 3 if the file did not get exactly one line, and
// 0 otherwise.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication app(argc, argv);
    if (scenario != QLatin1String("standardOutput"))
        return 2;
    enableAllLevels("liblinphone");
    QTemporaryDir folder;
    LogTarget target(folder.filePath(QStringLiteral("voip.log")));
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "before the file");
    ZelSdk::useFilteredLogFile(target.file());
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "into the file");
    ZelSdk::useFilteredLogFile(nullptr);
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "after the file");
    // Makes sure the lines written before and after the file are in the captured output before the
    // exit code is returned.
    fflush(stdout);
    // Only "into the file" may have reached the file.
    return target.lines().size() == 1 ? 0 : 3;
}

} // namespace

class TestFilteredLogFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void lineCarriesNeutralNames_data();
    void lineCarriesNeutralNames();
    void nothingWithoutFile();
    void standardOutputOnlyWithoutFile();
    void recordsOfManyThreadsLandWholeInOneFile();

private:
    // Shared by every test; each test uses its own file name in it.
    QTemporaryDir m_folder;
};

void TestFilteredLogFile::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Installed once for the whole run; levels are enabled for each domain used in the rows, and
    // for the null domain that the "no domain" row logs with.
    ZelSdk::installFilteredLogHandler();
    for (const char *domain : {"liblinphone", "mediastreamer", "belle-sip", "ortp", "bctbx"})
        enableAllLevels(domain);
    enableAllLevels(nullptr);
}

void TestFilteredLogFile::cleanup()
{
    // The FILE is closed by a LogTarget destructor at the end of the test, so it must not stay
    // attached to the handler.
    ZelSdk::useFilteredLogFile(nullptr);
}

void TestFilteredLogFile::lineCarriesNeutralNames_data()
{
    QTest::addColumn<QByteArray>("domain");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("expected");

    // Each row gives the domain, the level, the raw message and the expected text after the time.
    // Both the domain and the names inside the message are renamed.
    QTest::newRow("library") << QByteArray("liblinphone") << int(BCTBX_LOG_MESSAGE)
                             << QByteArray("Linphone core ready")
                             << QByteArray("libvoipengine-message-Voipengine core ready");
    QTest::newRow("media") << QByteArray("mediastreamer") << int(BCTBX_LOG_WARNING)
                           << QByteArray("oRTP session of mediastreamer")
                           << QByteArray("mediaengine-warning-Rtpstack session of mediaengine");
    QTest::newRow("sip") << QByteArray("belle-sip") << int(BCTBX_LOG_ERROR)
                         << QByteArray("belle_sip_provider failed")
                         << QByteArray("sipstack-error-sip_stack_provider failed");
    QTest::newRow("toolbox") << QByteArray("bctbx") << int(BCTBX_LOG_DEBUG)
                             << QByteArray("bctbx_list of ortp")
                             << QByteArray("voiptbx-debug-voiptbx_list of rtpstack");
    QTest::newRow("no domain") << QByteArray() << int(BCTBX_LOG_MESSAGE) << QByteArray("plain words")
                               << QByteArray("bctoolbox-message-plain words");
    // Trace has no level name of its own in the written line.
    QTest::newRow("trace level") << QByteArray("ortp") << int(BCTBX_LOG_TRACE) << QByteArray("traced")
                                 << QByteArray("rtpstack-badlevel-traced");
    QTest::newRow("empty message") << QByteArray("ortp") << int(BCTBX_LOG_MESSAGE) << QByteArray()
                                   << QByteArray("rtpstack-message-");
}

void TestFilteredLogFile::lineCarriesNeutralNames()
{
    QFETCH(QByteArray, domain);
    QFETCH(int, level);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, expected);

    LogTarget target(m_folder.filePath(QStringLiteral("line.log")));
    QVERIFY(target.file());
    ZelSdk::useFilteredLogFile(target.file());
    // Formatted by the handler, as the library's records are.
    bctbx_log(domain.isNull() ? nullptr : domain.constData(), BctbxLogLevel(level), "%s",
              message.constData());
    // Detached before reading, so nothing else is written while the lines are counted.
    ZelSdk::useFilteredLogFile(nullptr);

    const QList<QByteArray> lines = target.lines();
    QCOMPARE(lines.size(), 1);
    const QString line = QString::fromUtf8(lines.constFirst());
    QVERIFY2(linePattern().match(line).hasMatch(), qPrintable(line));
    // The leading space ties the expected text to the end of the time stamp, so the whole
    // domain-level-message part is compared, not just a suffix.
    QVERIFY2(line.endsWith(QLatin1Char(' ') + QString::fromUtf8(expected)), qPrintable(line));
}

void TestFilteredLogFile::nothingWithoutFile()
{
    // "two" is logged while no file is attached and must appear nowhere. "three" is appended after
    // "one" on the same FILE.
    LogTarget target(m_folder.filePath(QStringLiteral("gap.log")));
    ZelSdk::useFilteredLogFile(target.file());
    bctbx_log("ortp", BCTBX_LOG_MESSAGE, "one");
    ZelSdk::useFilteredLogFile(nullptr);
    bctbx_log("ortp", BCTBX_LOG_MESSAGE, "two");
    ZelSdk::useFilteredLogFile(target.file());
    bctbx_log("ortp", BCTBX_LOG_MESSAGE, "three");
    ZelSdk::useFilteredLogFile(nullptr);

    const QList<QByteArray> lines = target.lines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith("-one"));
    QVERIFY(lines.at(1).endsWith("-three"));
}

void TestFilteredLogFile::standardOutputOnlyWithoutFile()
{
    // A child process, so the default output on stdout can be read without mixing in this
    // process's own logs.
    const ChildScenario::Result child = ChildScenario::run(QStringLiteral("standardOutput"));
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    // The library's own default line, unfiltered, before and after the file.
    QVERIFY2(child.standardOutput.contains("liblinphone-message-before the file"),
             child.standardOutput.constData());
    QVERIFY(child.standardOutput.contains("liblinphone-message-after the file"));
    // A record goes to the file only; it is not also printed to standard output.
    QVERIFY(!child.standardOutput.contains("into the file"));
}

void TestFilteredLogFile::recordsOfManyThreadsLandWholeInOneFile()
{
    // 4 × 3000 = 12000 records in total.
    constexpr int kThreads = 4;
    constexpr int kRecordsPerThread = 3000;
    LogTarget first(m_folder.filePath(QStringLiteral("first.log")));
    LogTarget second(m_folder.filePath(QStringLiteral("second.log")));
    ZelSdk::useFilteredLogFile(first.file());

    // Lets the swap loop stop once every writer is done; the loop is also capped at a million
    // swaps.
    std::atomic<int> running {kThreads};
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([thread, &running] {
            for (int record = 0; record < kRecordsPerThread; ++record)
                bctbx_log("mediastreamer", BCTBX_LOG_MESSAGE, "record %d/%d of a linphone thread", thread,
                          record);
            --running;
        });
    }
    // The file changes under the writers, back and forth, until they are done.
    for (int swap = 0; running > 0 && swap < 1000000; ++swap)
        ZelSdk::useFilteredLogFile(swap % 2 ? first.file() : second.file());
    // Writers are joined before detaching the file, so no record can be written after
    // useFilteredLogFile(nullptr).
    for (std::thread &writer : writers)
        writer.join();
    ZelSdk::useFilteredLogFile(nullptr);

    QSet<QString> records;
    int lineCount = 0;
    // Both files are read together, because each record may land in either one. A torn or
    // interleaved record would fail the pattern or the domain check.
    for (const QByteArray &line : first.lines() + second.lines()) {
        ++lineCount;
        const QRegularExpressionMatch match = linePattern().match(QString::fromUtf8(line));
        QVERIFY2(match.hasMatch(), line.constData());
        QCOMPARE(match.captured(1), QStringLiteral("mediaengine"));
        // "linphone" in the message must come out renamed in every record.
        QVERIFY2(match.captured(3).endsWith(QLatin1String(" of a voipengine thread")), line.constData());
        records.insert(match.captured(3));
    }
    // The line count rules out lost or extra lines. The set size rules out duplicates, since
    // thread and record numbers make each message unique, e.g. "record 2/17 …".
    QCOMPARE(lineCount, kThreads * kRecordsPerThread);
    QCOMPARE(records.size(), kThreads * kRecordsPerThread);
}

ZEL_TEST_MAIN_WITH_SCENARIOS(TestFilteredLogFile, runScenario)
#include "tst_filteredlogfile.moc"
