// The SIP library's log through the facade: opened at the engine's start from
// the stored settings, and set up, read and trimmed by the actions queued to
// the worker thread, with real files in the program's log folder.
#include "configpath.h"
#include "databasethreadservice.h"
#include "facadetestsetup.h"
#include "fakeaccountcontroller.h"
#include "fakenetworkpath.h"
#include "interactor.h"
#include "interactorowner.h"
#include "networkaccessibility.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "settings.h"
#include "testenvironment.h"
#include "voipgetlogging.h"
#include "voipgetloggingmask.h"
#include "voiplogscleanup.h"
#include "voipsetlogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Interactor::Action;

namespace {

// Upper bound for the settings load and for each queued action's run.
constexpr int kTimeoutMs = 10000;

QStringList libraryLogs()
{
    // Only files with the voip_ and ortp_ prefixes, sorted by name; the program's own logs in the
    // same folder are left out, so tests can check that they survive.
    return QDir(ConfigPath().logsPath())
        .entryList({QStringLiteral("voip_*"), QStringLiteral("ortp_*")}, QDir::Files, QDir::Name);
}

void removeLibraryLogs()
{
    // Called after each test, so every test starts with no library files in the log folder.
    const QString folder = ConfigPath().logsPath();
    for (const QString &name : libraryLogs())
        QFile::remove(folder + u'/' + name);
}

// Old files of the library in the log folder, oldest first.
bool createOldLogs(const QStringList &names)
{
    // Each file gets a modification time one day later than the file before it, so the order of
    // names matches their age from oldest to newest.
    const QDateTime base(QDate(2021, 3, 1), QTime(8, 0));
    for (qsizetype index = 0; index < names.size(); ++index) {
        QFile file(ConfigPath().logsPath() + u'/' + names.at(index));
        // Written out before the time is set, or closing would set it anew.
        if (!file.open(QIODevice::WriteOnly) || file.write("old\n") < 0 || !file.flush()
            || !file.setFileTime(base.addDays(index), QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

void storeLogging(const std::optional<QString> &folder, const std::optional<int> &mask,
                  const std::optional<int> &filesCount)
{
    Settings &settings = Settings::instance();
    // An empty optional stores a null QVariant, which makes the key read as never set.
    settings.set(QLatin1String(Settings::voipLoggingDirectoryKey), folder ? QVariant(*folder) : QVariant());
    settings.set(QLatin1String(Settings::voipLoggingMaskKey), mask ? QVariant(*mask) : QVariant());
    settings.set(QLatin1String(Settings::voipLoggingFilesCountKey),
                 filesCount ? QVariant(*filesCount) : QVariant());
}

// Queues an action and waits until its run on the worker thread has ended;
// its reports arrive here, queued.
template<typename Action> bool runQueued(Action *action)
{
    // The receiver lives on this thread and is the connection's context, so the destroyed signal
    // emitted on the worker is delivered here queued.
    QObject receiver;
    bool finished = false;
    QObject::connect(action, &QObject::destroyed, &receiver, [&finished] { finished = true; });
    Interactor::Owner::instance()->inqueueAction(action);
    // qWaitFor runs this thread's events, which delivers both the destroyed notice and the
    // action's own queued reports; it returns false on timeout.
    return QTest::qWaitFor([&finished] { return finished; }, kTimeoutMs);
}

} // namespace

class tst_VoipLogging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // First: reads the settings of a new database.
    void storedLoggingOfANewDatabase();
    void engineStartOpensTheStoredLog_data();
    void engineStartOpensTheStoredLog();
    void settingLoggingAppliesStoresAndTrims();
    void switchingOffDeletesEveryLibraryLog();
    void cleanUpKeepsTheStoredNumber();
    void audioModeIsRecorded();

private:
    // Made in initTestCase and kept until the end, since prepareFacadeTest is given a reference to
    // it.
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
};

void tst_VoipLogging::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    prepareFacadeTest(*m_network);
    // Tests read stored settings, so they wait for the first load to finish before starting.
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
}

void tst_VoipLogging::cleanupTestCase()
{
    // The worker thread ends before the process: the libraries' static
    // clean-up must not meet its last events.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // Removes the network factory installed for the facade.
    Platform::NetworkAccessibility::setImplFactory({});
    // The last test stores settings just before the end: their writes are
    // done and the database thread ended here, not left queued at exit.
    DatabaseThreadService::release();
}

void tst_VoipLogging::cleanup()
{
    removeLibraryLogs();
}

void tst_VoipLogging::storedLoggingOfANewDatabase()
{
    auto *action = new IA_VoipGetLogging;
    QObject receiver;
    QList<QVariantList> reports;
    connect(action, &IA_VoipGetLogging::completed, &receiver,
            [&reports](const QString &folder, int mask, int count) {
                reports.append({folder, mask, count});
            });
    QVERIFY(runQueued(action));
    QTRY_COMPARE(reports.size(), 1);
    // A new database stores no folder, mask 0 and a files count of 0.
    QCOMPARE(reports.constFirst(), QVariantList({QString(), 0, 0}));
}

void tst_VoipLogging::engineStartOpensTheStoredLog_data()
{
    const QString logs = ConfigPath().logsPath();
    QTest::addColumn<std::optional<QString>>("folder");
    QTest::addColumn<std::optional<int>>("mask");
    QTest::addColumn<std::optional<int>>("filesCount");
    QTest::addColumn<int>("expectedMask");
    QTest::addColumn<QString>("storedFolder");

    // Nothing stored: logging stays off and no folder is written back.
    QTest::newRow("never set") << std::optional<QString>() << std::optional<int>() << std::optional<int>()
                               << 0 << QString();
    // A files count of 0 turns logging off even with a mask of 63 stored, and the folder is left
    // as stored.
    QTest::newRow("no files") << std::optional<QString>(QStringLiteral("/elsewhere"))
                              << std::optional<int>(63) << std::optional<int>(0) << 0
                              << QStringLiteral("/elsewhere");
    // A folder other than this home's log folder is replaced by the log folder, which is stored;
    // logging runs with the stored mask.
    QTest::newRow("folder of another home") << std::optional<QString>(QStringLiteral("/old/home/.cache/logs"))
                                            << std::optional<int>(63) << std::optional<int>(3) << 63 << logs;
    // Already the log folder: logging runs and nothing is written back.
    QTest::newRow("the log folder") << std::optional<QString>(logs) << std::optional<int>(31)
                                    << std::optional<int>(2) << 31 << logs;
}

void tst_VoipLogging::engineStartOpensTheStoredLog()
{
    QFETCH(std::optional<QString>, folder);
    QFETCH(std::optional<int>, mask);
    QFETCH(std::optional<int>, filesCount);
    QFETCH(int, expectedMask);
    QFETCH(QString, storedFolder);

    storeLogging(folder, mask, filesCount);
    Settings &settings = Settings::instance();
    // The spies are made after storing, so they only see writes made while the engine starts.
    QSignalSpy folderChanges(&settings, &Settings::voipLoggingDirectoryChanged);
    QSignalSpy maskChanges(&settings, &Settings::voipLoggingMaskChanged);
    QSignalSpy countChanges(&settings, &Settings::voipLoggingFilesCountChanged);
    {
        // The facade is destroyed at the end of this block, before the files on disk are read.
        FacadeWithFakeController facade;
        facade.initializePhoneCallEvents();
        facade.initializePhone();
        QVERIFY(facade.phone().IsInitialized());
        QCOMPARE(facade.getVoipLoggingMask(), expectedMask);
        QCOMPARE(facade.phone().GetConfigurator()->GetLoggingMask(), expectedMask);
    }

    const QStringList files = libraryLogs();
    // One new file when logging is on, none when off.
    QCOMPARE(files.size(), expectedMask ? 1 : 0);
    if (expectedMask) {
        // Opened before the SIP core: the core's start is in it.
        QFile log(ConfigPath().logsPath() + u'/' + files.constFirst());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(" libvoipengine-message-"));
    }
    QCOMPARE(settings.voipLoggingDirectory(), storedFolder);
    // Mask and count keep their stored values; only the folder may change.
    QCOMPARE(settings.voipLoggingMask(), mask.value_or(0));
    QCOMPARE(settings.voipLoggingFilesCount(), filesCount.value_or(0));
    // Only a stored folder other than the log folder is written back.
    QCOMPARE(folderChanges.count(), folder.value_or(QString()) == storedFolder ? 0 : 1);
    QCOMPARE(maskChanges.count(), 0);
    QCOMPARE(countChanges.count(), 0);
}

void tst_VoipLogging::settingLoggingAppliesStoresAndTrims()
{
    const QString logs = ConfigPath().logsPath();
    // Five old library files, oldest first; voip_notes.txt matches a prefix, so it is trimmed like
    // the others.
    QVERIFY(createOldLogs({QStringLiteral("voip_20210301_080000.log"), QStringLiteral("ortp_old.log"),
                           QStringLiteral("voip_notes.txt"), QStringLiteral("ortp_20210304.log"),
                           QStringLiteral("voip_20210305_080000.log")}));
    // A program log without a library prefix, which must survive trimming.
    QFile other(logs + QStringLiteral("/zelphone_20210301.log"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    // Log folder, mask 63, and three files to keep.
    auto *setter = new IA_VoipSetLogging(logs, 63, 3);
    QObject receiver;
    QList<int> completed;
    connect(setter, &IA_VoipSetLogging::completed, &receiver,
            [&completed](int mask) { completed.append(mask); });
    QVERIFY(runQueued(setter));
    QTRY_COMPARE(completed, QList<int>({63}));

    // The engine's new file and the two newest old ones remain.
    const QStringList files = libraryLogs();
    // Three files: the engine's new one plus the two newest old ones; the three oldest go whatever
    // their extension, showing that trimming goes by age.
    QCOMPARE(files.size(), 3);
    QVERIFY(files.contains(QStringLiteral("ortp_20210304.log")));
    QVERIFY(files.contains(QStringLiteral("voip_20210305_080000.log")));
    QVERIFY(QFileInfo::exists(other.fileName()));

    auto *maskGetter = new IA_VoipGetLoggingMask;
    QList<int> masks;
    connect(maskGetter, &IA_VoipGetLoggingMask::completed, &receiver,
            [&masks](int mask) { masks.append(mask); });
    auto *getter = new IA_VoipGetLogging;
    QList<QVariantList> stored;
    connect(getter, &IA_VoipGetLogging::completed, &receiver,
            [&stored](const QString &folder, int mask, int count) {
                stored.append({folder, mask, count});
            });
    // Each run is awaited before the next is queued, so the two reports come in that order.
    QVERIFY(runQueued(maskGetter));
    QVERIFY(runQueued(getter));
    QTRY_COMPARE(masks, QList<int>({63}));
    QTRY_COMPARE(stored.size(), 1);
    // Setting logging also stored folder, mask and count.
    QCOMPARE(stored.constFirst(), QVariantList({logs, 63, 3}));
}

void tst_VoipLogging::switchingOffDeletesEveryLibraryLog()
{
    const QString logs = ConfigPath().logsPath();
    // Other values than those in force: the engine opens a new file.
    QVERIFY(runQueued(new IA_VoipSetLogging(logs, 31, 3)));
    QVERIFY(createOldLogs({QStringLiteral("voip_a.log"), QStringLiteral("ortp_b.log")}));
    // The engine's file from the setter above plus the two old ones.
    QCOMPARE(libraryLogs().size(), 3);

    // Mask 0 and count 0 switch logging off.
    auto *setter = new IA_VoipSetLogging(logs, 0, 0);
    QObject receiver;
    QList<int> completed;
    connect(setter, &IA_VoipSetLogging::completed, &receiver,
            [&completed](int mask) { completed.append(mask); });
    QVERIFY(runQueued(setter));
    QTRY_COMPARE(completed, QList<int>({0}));
    // Every library file is gone, the engine's own file included.
    QCOMPARE(libraryLogs(), QStringList());

    auto *maskGetter = new IA_VoipGetLoggingMask;
    QList<int> masks;
    connect(maskGetter, &IA_VoipGetLoggingMask::completed, &receiver,
            [&masks](int mask) { masks.append(mask); });
    QVERIFY(runQueued(maskGetter));
    QTRY_COMPARE(masks, QList<int>({0}));
}

void tst_VoipLogging::cleanUpKeepsTheStoredNumber()
{
    QVERIFY(createOldLogs({QStringLiteral("ortp_1.log"), QStringLiteral("voip_2.log"),
                           QStringLiteral("voip_3.log"), QStringLiteral("ortp_4.log")}));
    // Count 2 with mask 0: the two newest by time remain, ortp_4.log and voip_3.log, listed here
    // by name.
    storeLogging(ConfigPath().logsPath(), 0, 2);
    QVERIFY(runQueued(new IA_VoipLogsCleanUp));
    QCOMPARE(libraryLogs(), QStringList({QStringLiteral("ortp_4.log"), QStringLiteral("voip_3.log")}));

    // With no count stored, which reads as 0, cleanup removes every library file.
    storeLogging(ConfigPath().logsPath(), 0, std::nullopt);
    QVERIFY(runQueued(new IA_VoipLogsCleanUp));
    QCOMPARE(libraryLogs(), QStringList());
}

void tst_VoipLogging::audioModeIsRecorded()
{
    Interactor::Interactor facade;
    // A new facade starts in normal mode; enableCallMode switches between the two modes.
    QCOMPARE(facade.audioMode(), Interactor::Interactor::NormalAudioMode);
    facade.enableCallMode(true);
    QCOMPARE(facade.audioMode(), Interactor::Interactor::CallAudioMode);
    facade.enableCallMode(false);
    QCOMPARE(facade.audioMode(), Interactor::Interactor::NormalAudioMode);
    facade.setAudioMode(Interactor::Interactor::CallAudioMode);
    QCOMPARE(int(facade.audioMode()), 0);
}

QTEST_GUILESS_MAIN(tst_VoipLogging)
#include "tst_voiplogging.moc"
