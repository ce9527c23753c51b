/*
 * Tests where ConfigPath puts the configuration folder and its subfolders, when it creates them,
 * and the static flag that records the creation. It also tests how ResourceExtractor copies ring
 * tones out of the Qt resources. Tests that need a fresh process go through runInChild, which
 * starts this binary again with HOME pointed at a new temporary folder and a scenario name.
 * runScenario does the work in that child and prints a compact JSON report, which the parent reads
 * back. The in-process tests rely on TestEnvironment giving the whole run a temporary home.
 */
#include "childscenario.h"
#include "configpath.h"
#include "engine/phonedefaultparams.h"
#include "productapplicationdebugsettings.h"
#include "shell/resourceextractor.h"
#include "testenvironment.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString home()
{
    // On Unix-like systems QStandardPaths takes the home location from HOME, which is how
    // runInChild gives each child its own home.
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// Child side: each scenario starts with nothing created in its own home.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    QJsonObject report;
    // Writes an ini into home with the debug access code and an empty configFolderName before the
    // first ConfigPath call, so that call sees those settings.
    if (scenario == QLatin1String("empty-folder-name")) {
        QSettings ini(home() + QStringLiteral("/zelbusiness.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("MagicWord"), ProductApplicationDebugSettings::accessCode());
        ini.setValue(QStringLiteral("configFolderName"), QString());
        ini.sync();
        report[QStringLiteral("configPath")] = ConfigPath().configPath();
    } else if (scenario == QLatin1String("existing-folder")) {
        // Because the folder exists beforehand, ConfigPath finds it, and the parent expects
        // created to stay false.
        QDir().mkpath(home() + QStringLiteral("/.zelPhone"));
        report[QStringLiteral("configPath")] = ConfigPath().configPath();
        report[QStringLiteral("docPath")] = ConfigPath().docPath();
    } else if (scenario == QLatin1String("rings-first")) {
        // Read before any ConfigPath call, to show that asking only for the rings path is enough
        // to set the flag.
        report[QStringLiteral("before")] = ConfigPath::configPathCreated();
        report[QStringLiteral("ringsPath")] = ConfigPath().ringsPath();
    }
    // home and created are reported for every scenario, so the parent can build expected paths
    // from the child's own home.
    report[QStringLiteral("home")] = home();
    report[QStringLiteral("created")] = ConfigPath::configPathCreated();
    QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Compact);
    return 0;
}

QJsonObject runInChild(const QString &scenario)
{
    QTemporaryDir childHome(QDir::tempPath() + QStringLiteral("/home-XXXXXX"));
    childHome.setAutoRemove(false); // removed with the test's temporary folder
    const ChildScenario::Result result =
        ChildScenario::run(scenario, {}, {{QStringLiteral("HOME"), childHome.path()}});
    // An empty object tells the caller the child failed, and each caller checks for it with
    // isEmpty().
    if (!result.finished || result.exitCode != 0)
        return {};
    return QJsonDocument::fromJson(result.standardOutput).object();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison against a missing file fails
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestConfigPath : public QObject
{
    Q_OBJECT

private slots:
    void createsFoldersOnDemand();
    void flagFollowsFirstCreation();
    void emptyFolderNameIsTheHomeFolder();
    void ringsAreExtractedUnlessInPlace();
};

void TestConfigPath::createsFoldersOnDemand()
{
    // Home must be a throwaway folder, since this test expects .zelPhone to be absent at the start
    // and then creates it.
    QVERIFY2(TestEnvironment::homeIsIsolated(), "tests run with a temporary home");
    const QString config = home() + QStringLiteral("/.zelPhone/");
    QVERIFY(!QFileInfo::exists(config));

    QCOMPARE(ConfigPath().configPath(), config);
    QVERIFY(ConfigPath::configPathCreated());
    // Every group and other bit is listed; none may be set, while the owner must keep read, write
    // and execute.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(config).permissions() & others, QFile::Permissions());
    QVERIFY(
        QFileInfo(config).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(ConfigPath().ringsPath(), config + QStringLiteral("rings/"));
    QCOMPARE(ConfigPath().docPath(), config + QStringLiteral("documents/"));
    // Downloads share the documents folder.
    QCOMPARE(ConfigPath().downloadPath(), ConfigPath().docPath());
    QCOMPARE(ConfigPath().updatesPath(), config + QStringLiteral("updates/"));
    for (const char *folder : {"rings", "documents", "updates"})
        QVERIFY(QFileInfo(config + QString::fromLatin1(folder)).isDir());

    const QString logs = ConfigPath().logsPath();
    // Logs live under the cache location, not under the config folder.
    QVERIFY(logs.endsWith(QLatin1String("/fb_storage")));
    QVERIFY(logs.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    QVERIFY(QFileInfo(logs).isDir());

    // Nothing is cached: a folder removed while running comes back.
    QVERIFY(QDir(config + QStringLiteral("rings")).removeRecursively());
    // Asking for a ring file path must recreate the rings folder that was just removed.
    QCOMPARE(PhoneDefaultParams::RingFile(), config + QStringLiteral("rings/ring.wav"));
    QCOMPARE(PhoneDefaultParams::RingBackFile(), config + QStringLiteral("rings/ringback.wav"));
    QVERIFY(QFileInfo(config + QStringLiteral("rings")).isDir());
}

void TestConfigPath::flagFollowsFirstCreation()
{
    // Runs in children because the flag is static and this process may already have created its
    // folder and set the flag.
    const QJsonObject existing = runInChild(QStringLiteral("existing-folder"));
    QVERIFY(!existing.isEmpty());
    QCOMPARE(existing.value(QStringLiteral("created")).toBool(), false);
    QCOMPARE(existing.value(QStringLiteral("configPath")).toString(),
             existing.value(QStringLiteral("home")).toString() + QStringLiteral("/.zelPhone/"));

    const QJsonObject ringsFirst = runInChild(QStringLiteral("rings-first"));
    QVERIFY(!ringsFirst.isEmpty());
    QCOMPARE(ringsFirst.value(QStringLiteral("before")).toBool(), false);
    QCOMPARE(ringsFirst.value(QStringLiteral("created")).toBool(), true);
}

void TestConfigPath::emptyFolderNameIsTheHomeFolder()
{
    const QJsonObject report = runInChild(QStringLiteral("empty-folder-name"));
    QVERIFY(!report.isEmpty());
    QCOMPARE(report.value(QStringLiteral("configPath")).toString(),
             report.value(QStringLiteral("home")).toString() + u'/');
    // The home folder already exists, so nothing is reported as created.
    QCOMPARE(report.value(QStringLiteral("created")).toBool(), false);
}

void TestConfigPath::ringsAreExtractedUnlessInPlace()
{
    const QString ring = PhoneDefaultParams::RingFile();
    const QString ringBack = PhoneDefaultParams::RingBackFile();
    QFile::remove(ring);
    QFile::remove(ringBack);

    // The files were removed above, so extraction must write fresh copies that match the resources
    // byte for byte.
    ResourceExtractor::ExtractRings();
    QCOMPARE(readFile(ring), readFile(QStringLiteral(":resources/rings/ring.wav")));
    QCOMPARE(readFile(ringBack), readFile(QStringLiteral(":resources/rings/ringback.wav")));
    // A WAV file starts with the RIFF header, which catches an empty or wrong file on both sides
    // of the comparison.
    QVERIFY(readFile(ring).startsWith("RIFF"));
    // The copy must be writable, or the overwrites later in this test would fail.
    QVERIFY(QFileInfo(ring).isWritable());

    // Same size: kept even though the content differs (a user's own tone).
    QByteArray sameSize(readFile(ring).size(), 'x');
    writeFile(ring, sameSize);
    // Another size: replaced.
    writeFile(ringBack, "short");
    ResourceExtractor::ExtractRings();
    QCOMPARE(readFile(ring), sameSize);
    QCOMPARE(readFile(ringBack), readFile(QStringLiteral(":resources/rings/ringback.wav")));
}

// Hands runScenario to the test main alongside the test class, for the child runs that runInChild
// starts.
ZEL_TEST_MAIN_WITH_SCENARIOS(TestConfigPath, runScenario)
#include "tst_configpath.moc"
