// The SIP library's log files as the engine keeps them: opening, switching
// off, the size test and the clean-up of the folder, with real files, and the
// library itself writing through the neutral-name handler.
#include "childscenario.h"
#include "icoregetter.h"
#include "phoneconfigurator.h"
#include "phoneconfiguratorprivate.h"
#include "sdk/noisesuppression.h"
#include "siptestcore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <bctoolbox/logging.h>
#include <linphone/logging.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Size limit in bytes for the size test; a file of exactly this size stays.
constexpr int kLimit = 524288;
// Five minutes, in milliseconds.
constexpr int kMonitorIntervalMs = 300000;

// Hands out whichever core is set; m_noCore keeps it null, so the configurator runs with no core
// at all.
class CoreGetter final : public ICoreGetter
{
public:
    LinphoneCore *GetCore() const override { return core; }
    LinphoneCore *core = nullptr;
};

QString timeStamp()
{
    // The stamp format used in the log files' names. Its fields are fixed-width and most
    // significant first, so comparing two stamps as strings orders them in time.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

// The next opening gets a name of its own.
bool waitForNextSecond()
{
    const QString now = timeStamp();
    // Waits at most two seconds for the stamp to change.
    return QTest::qWaitFor([&now] { return timeStamp() != now; }, 2000);
}

QStringList voipFiles(const QString &folder)
{
    // Sorted by name, which for the engine's own files is by the time of opening.
    return QDir(folder).entryList({QStringLiteral("voip_*")}, QDir::Files, QDir::Name);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool createFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    // Written out before the time is set, or closing would set it anew.
    if (!file.open(QIODevice::WriteOnly) || file.write("old lines\n") < 0 || !file.flush())
        return false;
    return file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The names the library's components go by in its own lines.
const QList<QByteArray> &libraryNames()
{
    // None of these may appear in a written file, since the handler writes each component under a
    // neutral name instead.
    static const QList<QByteArray> names {"linphone",      "mediastreamer", "belle-sip", "Linphone",
                                          "Mediastreamer", "bctbx",         "ortp",      "oRTP",
                                          "belle_sip",     "bellesip"};
    return names;
}

const QRegularExpression &recordPattern()
{
    // A record line: date, time with milliseconds, then domain-level-message. Capture 1 is the
    // domain and capture 3 the message. The lazy domain stops at the first "-level-", and
    // MultilineOption lets ^ and $ match at each line.
    static const QRegularExpression pattern(
        QStringLiteral(
            "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} ([^ ]+?)-(debug|message|warning|error|"
            "fatal|badlevel)-(.*)$"),
        QRegularExpression::MultilineOption);
    return pattern;
}

int soundLoggingScenario(int argc, char *argv[])
{
    // Runs in a child process started by soundLoggingSwitch, whose arguments decide whether the
    // sound-logging warning is printed.
    QGuiApplication app(argc, argv);
    SipTestCore solo(SipTestCore::Options {QStringLiteral("solo"), 440, 1000, false});
    CoreGetter getter;
    getter.core = solo.core();
    {
        // The configurator is destroyed at the end of this block, before noise suppression is
        // detached from the core.
        PhoneConfigurator configurator(new PhoneConfiguratorPrivate(nullptr, &getter));
        configurator.defaultConfig();
    }
    ZelSdk::detachNoiseSuppression(solo.core());
    return 0;
}

int runScenario(int argc, char *argv[], const QString &scenario)
{
    // An unknown scenario name exits with 2, which the exit-code check would catch.
    return scenario == QLatin1String("soundLogging") ? soundLoggingScenario(argc, argv) : 2;
}

} // namespace

class TestVoipLogFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void switchingOnOpensAFileNamedAfterTheTime();
    void switchingOffClosesTheFileAndStopsTheMonitor();
    void sameValuesOpenNoNewFile();
    void negativeMaskLogsWithoutMonitor();
    void unopenableFolderLeavesLoggingOff();
    void folderNameBeyondLatin1();
    void sizeTestReplacesOnlyFilesPastTheLimit_data();
    void sizeTestReplacesOnlyFilesPastTheLimit();
    void cleanUpKeepsTheNewestFiles_data();
    void cleanUpKeepsTheNewestFiles();
    void cleanUpWithoutOpenFileTouchesNoFolder();
    void destructionReleasesTheFile();
    void libraryWritesThroughTheFilter();
    void filesReplacedUnderLoggingThreadsLoseNoLine();
    void soundLoggingSwitch_data();
    void soundLoggingSwitch();

private:
    QTimer *monitor() const
    {
        // The monitor is the configurator's direct QTimer child; the result is null when there is
        // none.
        return m_configurator->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // What the monitor does every five minutes, now.
    bool runMonitor() const { return monitor() && QMetaObject::invokeMethod(monitor(), "timeout"); }
    QString onlyFile() const
    {
        const QStringList files = voipFiles(m_folder->path());
        // Empty unless there is exactly one voip_ file, so a test that expects one file fails on
        // none or on several.
        return files.size() == 1 ? m_folder->filePath(files.constFirst()) : QString();
    }

    // Built afresh by init for every test, so no file or monitor carries over from one test to the
    // next.
    std::unique_ptr<QTemporaryDir> m_folder;
    CoreGetter m_noCore;
    std::unique_ptr<PhoneConfigurator> m_configurator;
};

void TestVoipLogFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_configurator = std::make_unique<PhoneConfigurator>(new PhoneConfiguratorPrivate(nullptr, &m_noCore));
}

void TestVoipLogFile::cleanup()
{
    // The configurator goes first, so its file is closed before the folder is removed.
    m_configurator.reset();
    m_folder.reset();
}

void TestVoipLogFile::switchingOnOpensAFileNamedAfterTheTime()
{
    // Stamps taken on both sides of the call, so the name's stamp must lie between them even when
    // the second changes meanwhile.
    const QString before = timeStamp();
    m_configurator->SetLogging(m_folder->path(), 63, 0);
    const QString after = timeStamp();

    QCOMPARE(m_configurator->GetLoggingMask(), 63);
    const QStringList files = voipFiles(m_folder->path());
    QCOMPARE(files.size(), 1);
    // Skips "voip_" and takes the 15 characters of yyyyMMdd_hhmmss.
    const QString stamp = files.constFirst().mid(5, 15);
    QVERIFY2(files.constFirst() == QStringLiteral("voip_%1.log").arg(stamp) && stamp >= before
                 && stamp <= after,
             qPrintable(files.constFirst()));
    QCOMPARE(linphone_logging_service_get_log_level_mask(linphone_logging_service_get()), 63u);
    QVERIFY(monitor());
    QVERIFY(monitor()->isActive());
    QVERIFY(!monitor()->isSingleShot());
    QCOMPARE(monitor()->interval(), kMonitorIntervalMs);

    // The "liblinphone" domain is written as "libvoipengine".
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "a line of the library");
    QVERIFY(contents(onlyFile()).contains("libvoipengine-message-a line of the library\n"));
}

void TestVoipLogFile::switchingOffClosesTheFileAndStopsTheMonitor()
{
    m_configurator->SetLogging(m_folder->path(), 63, 3);
    const QString file = onlyFile();
    QVERIFY(!file.isEmpty());
    m_configurator->SetLogging(m_folder->path(), 0, 3);

    QCOMPARE(m_configurator->GetLoggingMask(), 0);
    QCOMPARE(linphone_logging_service_get_log_level_mask(linphone_logging_service_get()), 0u);
    // Polled, so the timer need not be gone the moment the call returns.
    QTRY_VERIFY(!monitor());
    // The library's mask is switched on directly, to show that the handler no longer writes to the
    // old file.
    bctbx_set_log_level_mask("liblinphone", BCTBX_LOG_MESSAGE);
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "after switching off");
    bctbx_set_log_level_mask("liblinphone", 0);
    QVERIFY(!contents(file).contains("after switching off"));
    QCOMPARE(voipFiles(m_folder->path()).size(), 1);
}

void TestVoipLogFile::sameValuesOpenNoNewFile()
{
    m_configurator->SetLogging(m_folder->path(), 63, 3);
    // Kept to show that the same request keeps the same timer.
    QTimer *first = monitor();
    // Waiting a second means any reopening would get a new name and show up as a second file.
    QVERIFY(waitForNextSecond());
    m_configurator->SetLogging(m_folder->path(), 63, 3);
    QCOMPARE(voipFiles(m_folder->path()).size(), 1);
    QCOMPARE(monitor(), first);

    // A mask with no positive number keeps five files, as asked for here.
    m_configurator->SetLogging(m_folder->path(), 63, 0);
    // Counts as the same request as the one before, so there is no third file.
    m_configurator->SetLogging(m_folder->path(), 63, 5);
    QCOMPARE(voipFiles(m_folder->path()).size(), 2);

    // Other values: a new file.
    QVERIFY(waitForNextSecond());
    m_configurator->SetLogging(m_folder->path(), 31, 5);
    QCOMPARE(voipFiles(m_folder->path()).size(), 3);
    QCOMPARE(m_configurator->GetLoggingMask(), 31);
}

void TestVoipLogFile::negativeMaskLogsWithoutMonitor()
{
    // The library aborts on level bits it does not know: it is given its six.
    m_configurator->SetLogging(m_folder->path(), -1, 0);
    // The mask is reported as given, while the library is handed 63.
    QCOMPARE(m_configurator->GetLoggingMask(), -1);
    QCOMPARE(linphone_logging_service_get_log_level_mask(linphone_logging_service_get()), 63u);
    QVERIFY(!monitor());
    bctbx_log("belle-sip", BCTBX_LOG_WARNING, "negative mask");
    // "belle-sip" is written as "sipstack".
    QVERIFY(contents(onlyFile()).contains("sipstack-warning-negative mask\n"));
}

void TestVoipLogFile::unopenableFolderLeavesLoggingOff()
{
    const QString missing = m_folder->filePath(QStringLiteral("not-yet"));
    // The folder does not exist, so the opening fails and nothing is created in its place.
    m_configurator->SetLogging(missing, 63, 3);
    QCOMPARE(m_configurator->GetLoggingMask(), 0);
    QCOMPARE(linphone_logging_service_get_log_level_mask(linphone_logging_service_get()), 0u);
    // The monitor follows the request, not the outcome.
    QVERIFY(monitor());

    // The same request tries again, since nothing of it was kept.
    QVERIFY(QDir().mkpath(missing));
    m_configurator->SetLogging(missing, 63, 3);
    QCOMPARE(m_configurator->GetLoggingMask(), 63);
    QCOMPARE(voipFiles(missing).size(), 1);
}

void TestVoipLogFile::folderNameBeyondLatin1()
{
    // Cyrillic and CJK characters, which Latin-1 cannot hold.
    const QString folder = m_folder->filePath(QStringLiteral("журнал 日志"));
    QVERIFY(QDir().mkpath(folder));
    m_configurator->SetLogging(folder, 63, 3);
    QCOMPARE(m_configurator->GetLoggingMask(), 63);
    const QStringList files = voipFiles(folder);
    QCOMPARE(files.size(), 1);
    bctbx_log("mediastreamer", BCTBX_LOG_ERROR, "beyond Latin-1");
    // "mediastreamer" is written as "mediaengine".
    QVERIFY(contents(folder + u'/' + files.constFirst()).contains("mediaengine-error-beyond Latin-1\n"));
    // Nothing was made under a name mangled to Latin-1.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void TestVoipLogFile::sizeTestReplacesOnlyFilesPastTheLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("below") << kLimit - 1 << false;
    QTest::newRow("at the limit") << kLimit << false;
    QTest::newRow("past the limit") << kLimit + 1 << true;
}

void TestVoipLogFile::sizeTestReplacesOnlyFilesPastTheLimit()
{
    QFETCH(int, size);
    QFETCH(bool, replaced);

    m_configurator->SetLogging(m_folder->path(), 63, 3);
    const QString first = onlyFile();
    QVERIFY(!first.isEmpty());
    {
        QFile grow(first);
        QVERIFY(grow.open(QIODevice::Append));
        // Read before the write: the order in which a call's arguments are
        // evaluated is the compiler's choice.
        const qint64 missing = size - grow.size();
        QCOMPARE(grow.write(QByteArray(int(missing), 'x')), missing);
    }
    // The file now holds exactly the row's size in bytes.
    QCOMPARE(QFileInfo(first).size(), qint64(size));
    // A replacement opened in the same second would share the old file's name.
    QVERIFY(waitForNextSecond());
    QVERIFY(runMonitor());

    QCOMPARE(voipFiles(m_folder->path()).size(), replaced ? 2 : 1);
    QCOMPARE(m_configurator->GetLoggingMask(), 63);
    bctbx_log("ortp", BCTBX_LOG_MESSAGE, "after the size test");
    // The old file stays as it was; the lines go on in the current one.
    QCOMPARE(contents(first).contains("after the size test"), !replaced);
    // A replaced file is left at its size; a kept file has grown by the new line.
    QCOMPARE(QFileInfo(first).size() == size, replaced);
    if (replaced) {
        const QStringList files = voipFiles(m_folder->path());
        const QString newer = m_folder->filePath(files.constLast());
        QVERIFY(newer != first);
        QVERIFY(contents(newer).endsWith("rtpstack-message-after the size test\n"));
    }
}

void TestVoipLogFile::cleanUpKeepsTheNewestFiles_data()
{
    QTest::addColumn<int>("filesToKeep");
    QTest::addColumn<int>("oldestRemoved");
    // Six old files and the open one, the newest.
    QTest::newRow("seven files, five kept") << 5 << 2;
    QTest::newRow("only the open file kept") << 1 << 6;
    QTest::newRow("fewer than kept") << 10 << 0;
}

void TestVoipLogFile::cleanUpKeepsTheNewestFiles()
{
    QFETCH(int, filesToKeep);
    QFETCH(int, oldestRemoved);

    // Oldest first. The names say nothing: only the modification times
    // order the files, and any name beginning with "voip_" counts.
    const QStringList old {
        QStringLiteral("voip_20200106_000000.log"), QStringLiteral("voip_notes.txt"),
        QStringLiteral("voip_20200101_000000.log"), QStringLiteral("voip_20200105_000000.log"),
        QStringLiteral("voip_20200102_000000.log"), QStringLiteral("voip_20200103_000000.log")};
    // Each file is a day younger than the one before it in the list, so list order is age order
    // while the names are out of order on purpose.
    const QDateTime base(QDate(2020, 1, 1), QTime(12, 0));
    for (qsizetype index = 0; index < old.size(); ++index)
        QVERIFY(createFile(m_folder->filePath(old.at(index)), base.addDays(index)));
    // Older than all the others, but its name does not begin with voip_, so it must stay.
    QVERIFY(createFile(m_folder->filePath(QStringLiteral("other.log")), base.addDays(-10)));
    // A folder matching voip_ is not a file, so neither voipFiles nor the clean-up counts it.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("voip_folder")));

    m_configurator->SetLogging(m_folder->path(), 63, filesToKeep);
    QStringList expected = voipFiles(m_folder->path());
    // Opening adds one file and removes none, even when only one is to be kept: the clean-up runs
    // only with the monitor.
    QCOMPARE(expected.size(), old.size() + 1);
    QStringList opened = expected;
    // What remains after removing the old names is the name of the file just opened.
    for (const QString &name : old)
        opened.removeOne(name);
    QCOMPARE(opened.size(), 1);
    QVERIFY(runMonitor());

    // The first oldestRemoved names of old are the oldest in time.
    for (const QString &name : old.mid(0, oldestRemoved))
        expected.removeOne(name);
    QCOMPARE(voipFiles(m_folder->path()), expected);
    QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("other.log"))));
    QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("voip_folder"))).isDir());
    // The open file is still written.
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "after the clean-up");
    QVERIFY(contents(m_folder->filePath(opened.constFirst())).contains("after the clean-up"));
}

void TestVoipLogFile::cleanUpWithoutOpenFileTouchesNoFolder()
{
    // A failed opening leaves no folder: the working folder is not the log's.
    const QString previous = QDir::currentPath();
    // The working folder becomes the temporary folder, so a clean-up that fell back on the working
    // folder would remove voip_a.log.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(createFile(QStringLiteral("voip_a.log"), QDateTime::currentDateTime().addDays(-2)));
    QVERIFY(createFile(QStringLiteral("voip_b.log"), QDateTime::currentDateTime().addDays(-1)));
    // Keeping one would remove voip_a.log if any folder were cleaned.
    m_configurator->SetLogging(m_folder->filePath(QStringLiteral("missing")), 63, 1);
    const bool ran = runMonitor();
    const QStringList left = voipFiles(m_folder->path());
    // The working folder is restored before the checks, since a failing QVERIFY returns at once.
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY(ran);
    QCOMPARE(left, QStringList({QStringLiteral("voip_a.log"), QStringLiteral("voip_b.log")}));
}

void TestVoipLogFile::destructionReleasesTheFile()
{
    m_configurator->SetLogging(m_folder->path(), 63, 3);
    const QString file = onlyFile();
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "while the engine lives");
    // Destroying the configurator sets the library's mask to 0 and releases the file.
    m_configurator.reset();

    QCOMPARE(linphone_logging_service_get_log_level_mask(linphone_logging_service_get()), 0u);
    bctbx_set_log_level_mask("liblinphone", BCTBX_LOG_MESSAGE);
    bctbx_log("liblinphone", BCTBX_LOG_MESSAGE, "after the engine");
    bctbx_set_log_level_mask("liblinphone", 0);
    const QByteArray written = contents(file);
    QVERIFY(written.contains("while the engine lives"));
    QVERIFY(!written.contains("after the engine"));
}

void TestVoipLogFile::libraryWritesThroughTheFilter()
{
    auto local =
        std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("local"), 440, 1000, false});
    auto peer = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("peer"), 1000, 440, true});
    // Logging is switched on once both cores exist, so the call's lines are the ones written.
    m_configurator->SetLogging(m_folder->path(), 63, 3);

    local->invite(peer->addressOf(QStringLiteral("peer")));
    QTRY_COMPARE_WITH_TIMEOUT(local->lastCallState(), LinphoneCallStateStreamsRunning, 10000);
    // More than 8000 samples received shows that the media flowed.
    QTRY_VERIFY_WITH_TIMEOUT(local->soundCard()->reception().samples > 8000, 10000);
    local->terminate();
    QTRY_COMPARE_WITH_TIMEOUT(local->lastCallState(), LinphoneCallStateReleased, 10000);
    peer.reset();
    local.reset();
    // Switched off before the file is read, so every line of the call is in it.
    m_configurator->SetLogging(m_folder->path(), 0, 3);

    const QByteArray written = contents(onlyFile());
    for (const QByteArray &name : libraryNames())
        QVERIFY2(!written.contains(name), name.constData());
    QSet<QString> domains;
    int records = 0;
    // Every line matching the record pattern counts, and its domain is gathered.
    for (QRegularExpressionMatchIterator it = recordPattern().globalMatch(QString::fromUtf8(written));
         it.hasNext();) {
        domains.insert(it.next().captured(1));
        ++records;
    }
    // Over a hundred records, so the call was really logged through the handler.
    QVERIFY2(records > 100, qPrintable(QString::number(records)));
    for (const QString &domain :
         {QStringLiteral("libvoipengine"), QStringLiteral("sipstack"), QStringLiteral("mediaengine")})
        QVERIFY2(domains.contains(domain), qPrintable(domains.values().join(u',')));
}

void TestVoipLogFile::filesReplacedUnderLoggingThreadsLoseNoLine()
{
    constexpr int kThreads = 4;
    constexpr int kRecordsPerThread = 2000;
    const QString first = m_folder->filePath(QStringLiteral("first"));
    const QString second = m_folder->filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    m_configurator->SetLogging(first, 63, 3);

    // Counts down as each writer finishes, which tells the main loop when to stop switching
    // folders.
    std::atomic<int> running {kThreads};
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([thread, &running] {
            for (int record = 0; record < kRecordsPerThread; ++record)
                bctbx_log("ortp", BCTBX_LOG_MESSAGE, "record %d/%d", thread, record);
            --running;
        });
    }
    // Each change opens a file and closes the one the writers were using.
    int changes = 0;
    // Alternates between the two folders until every writer is done, capped at 20000 changes.
    for (; running > 0 && changes < 20000; ++changes)
        m_configurator->SetLogging(changes % 2 ? first : second, 63, 3);
    for (std::thread &writer : writers)
        writer.join();
    // Switching off closes the last file before the files are read.
    m_configurator->SetLogging(first, 0, 3);
    QVERIFY(changes > 0);

    QSet<QString> records;
    int lines = 0;
    for (const QString &folder : {first, second}) {
        for (const QString &name : voipFiles(folder)) {
            const QList<QByteArray> fileLines = contents(folder + u'/' + name).split('\n');
            for (const QByteArray &line : fileLines) {
                if (line.isEmpty())
                    continue;
                ++lines;
                const QRegularExpressionMatch match = recordPattern().match(QString::fromUtf8(line));
                // Every line must be a whole record; a line split or mixed with another would fail
                // the pattern.
                QVERIFY2(match.hasMatch() && match.captured(1) == QLatin1String("rtpstack"),
                         line.constData());
                records.insert(match.captured(3));
            }
        }
    }
    // As many lines as were written, and each of them distinct: none lost, none doubled.
    QCOMPARE(lines, kThreads * kRecordsPerThread);
    QCOMPARE(records.size(), kThreads * kRecordsPerThread);
}

void TestVoipLogFile::soundLoggingSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("warned");
    // Only an argument that is exactly "soundlogging", in any position, turns the warning on.
    QTest::newRow("alone") << QStringList {QStringLiteral("soundlogging")} << true;
    QTest::newRow("among others") << QStringList {QStringLiteral("first"), QStringLiteral("soundlogging"),
                                                  QStringLiteral("last")}
                                  << true;
    // Letter case counts.
    QTest::newRow("other letter case") << QStringList {QStringLiteral("SoundLogging")} << false;
    QTest::newRow("inside a word") << QStringList {QStringLiteral("soundlogging=1")} << false;
    QTest::newRow("absent") << QStringList() << false;
}

void TestVoipLogFile::soundLoggingSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, warned);
    // Runs soundLoggingScenario in a child process with these arguments, so the warning is read
    // from the child's standard error.
    const ChildScenario::Result child = ChildScenario::run(QStringLiteral("soundLogging"), arguments);
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    QCOMPARE(child.standardError.contains("Enabled sound logging"), warned);
}

// The runs started by ChildScenario go to runScenario rather than to the test slots.
ZEL_TEST_MAIN_WITH_SCENARIOS(TestVoipLogFile, runScenario)
#include "tst_voiplogfile.moc"
