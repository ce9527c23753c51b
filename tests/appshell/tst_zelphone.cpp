#include "productapplicationdebugsettings.h"
#include "productapplicationsettings.h"
#include "singleinstancechannel.h"
#include "testenvironment.h"
#include "zelphoneprocess.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString runtimeDir()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

QString socketPath()
{
    return runtimeDir() + QStringLiteral("/zelbusiness");
}

QString iniPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Unknown Organization/zelphone.ini");
}

// The positions of the markers in the log, in the order given; -1 for a
// marker that is missing.
QList<qsizetype> positions(const QString &log, const QStringList &markers)
{
    QList<qsizetype> result;
    for (const QString &marker : markers)
        result << log.indexOf(marker);
    return result;
}

// A frame of the single-instance channel: the length, then the bytes.
QByteArray frameOf(const QByteArray &payload)
{
    QByteArray bytes;
    QDataStream frame(&bytes, QIODevice::WriteOnly);
    frame << payload;
    return bytes;
}

// Plays a running instance that takes a launch's connection and never
// answers; it keeps the connection it took.
struct SilentInstance
{
    bool listen()
    {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&server, &QLocalServer::newConnection, &server,
                         [this] { taken.reset(server.nextPendingConnection()); });
        return server.listen(socketPath());
    }

    QLocalServer server;
    // Goes before the server, its parent.
    std::unique_ptr<QLocalSocket> taken;
};

} // namespace

class TestZelphone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void secondLaunchHandsOverAndQuits_data();
    void secondLaunchHandsOverAndQuits();
    void forcedInstanceRunsBeside();
    void secondLaunchEndsWhenTheRunningInstanceLeavesUnanswered();
    void secondLaunchGivesUpOnAHungInstance();
    void simultaneousLaunchesLeaveOneInstance();
    void staleSocketAndLockOfAKilledInstance();
    void quitShutsDownInOrder();
    void languageFromLastLocale_data();
    void languageFromLastLocale();
    void claimsUrlSchemesAtStart();
};

void TestZelphone::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!runtimeDir().isEmpty());
}

void TestZelphone::cleanup()
{
    QFile::remove(socketPath());
    QFile::remove(iniPath());
}

void TestZelphone::secondLaunchHandsOverAndQuits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("delivered");

    QTest::newRow("number") << QStringList {QStringLiteral("123")} << QStringLiteral("123");
    QTest::newRow("tel URL") << QStringList {QStringLiteral("tel:+74951234567")}
                             << QStringLiteral("tel:+74951234567");
    QTest::newRow("nothing") << QStringList {} << QString();
}

void TestZelphone::secondLaunchHandsOverAndQuits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, delivered);

    ZelphoneProcess first;
    QVERIFY2(first.waitForStarted(), qPrintable(first.log()));
    QVERIFY(first.log().contains(
        QLatin1String("server not found, this is the only instance. starting server...")));
    QVERIFY(QFile::exists(socketPath()));

    ZelphoneProcess second(arguments);
    QVERIFY2(second.waitForExit(), qPrintable(second.log()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.log().contains(QStringLiteral("got response from app %1").arg(first.pid())),
             qPrintable(second.log()));

    // The running instance answered only after handling what it received.
    QVERIFY(first.waitForLog(QStringLiteral("local socket connected")));
    if (delivered.isEmpty()) {
        QVERIFY2(!first.log().contains(QLatin1String("received from another instance")),
                 qPrintable(first.log()));
    } else {
        QVERIFY2(first.log().contains(QStringLiteral("received from another instance: ") + delivered),
                 qPrintable(first.log()));
    }
    QVERIFY(first.isRunning());
}

void TestZelphone::forcedInstanceRunsBeside()
{
    auto first = std::make_unique<ZelphoneProcess>();
    QVERIFY(first->waitForStarted());

    ZelphoneProcess forced({QStringLiteral("--fmp"), QStringLiteral("123")});
    QVERIFY2(forced.waitForLog(QStringLiteral("got response from app")), qPrintable(forced.log()));
    QVERIFY(first->waitForLog(QStringLiteral("received from another instance: 123")));

    first->terminate();
    QVERIFY(first->waitForExit());
    first.reset();
    // The forced instance outlives the one it reached: it ends when it is
    // told to, not for the connection that went with the first one.
    QVERIFY2(forced.isRunning(), qPrintable(forced.log()));
    forced.terminate();
    QVERIFY(forced.waitForExit());
    QCOMPARE(forced.exitCode(), 0);
    QVERIFY2(forced.log().contains(QLatin1String("termination signal 15")), qPrintable(forced.log()));
    QVERIFY2(!forced.log().contains(QLatin1String("local socket error")), qPrintable(forced.log()));
}

// A running instance that takes the hand-over and goes away without an
// answer: the launch ends at once, instead of staying as a process nobody
// sees. (One that never answers: the next case.)
void TestZelphone::secondLaunchEndsWhenTheRunningInstanceLeavesUnanswered()
{
    SilentInstance silent;
    QVERIFY(silent.listen());

    ZelphoneProcess second({QStringLiteral("123")});
    const QByteArray expected = frameOf(QByteArrayLiteral("123"));
    QTRY_VERIFY_WITH_TIMEOUT(silent.taken && silent.taken->bytesAvailable() >= expected.size(), 15000);
    QCOMPARE(silent.taken->readAll(), expected);
    QVERIFY(second.isRunning());
    silent.taken->close();

    QVERIFY2(second.waitForExit(), qPrintable(second.log()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.log().contains(QLatin1String("local socket error")), qPrintable(second.log()));
    QVERIFY2(!second.log().contains(QLatin1String("got response from app")), qPrintable(second.log()));
    QVERIFY2(!second.log().contains(QLatin1String("did not answer")), qPrintable(second.log()));
}

// A running instance that takes the hand-over and never answers nor lets go
// (hung): the launch gives up after its answer time and ends, instead of
// staying as a process nobody sees. The debug settings file shortens the
// answer time, so the test does not wait ten seconds out.
void TestZelphone::secondLaunchGivesUpOnAHungInstance()
{
    SilentInstance hung;
    QVERIFY(hung.listen());

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString debugFile = work.filePath(QStringLiteral("debug.ini"));
    {
        QSettings ini(debugFile, QSettings::IniFormat);
        ini.setValue(QStringLiteral("MagicWord"), ProductApplicationDebugSettings::accessCode());
        ini.setValue(QString::fromLatin1(ProductApplicationSettings::singleInstanceAnswerTimeMs), 500);
        ini.sync();
        QCOMPARE(ini.status(), QSettings::NoError);
    }

    ZelphoneProcess second({QStringLiteral("--dpasf"), debugFile, QStringLiteral("123")});
    const QByteArray expected = frameOf(QByteArrayLiteral("123"));
    QTRY_VERIFY_WITH_TIMEOUT(hung.taken && hung.taken->bytesAvailable() >= expected.size(), 15000);
    QVERIFY2(second.waitForExit(), qPrintable(second.log()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.log().contains(QLatin1String("the running instance did not answer within 500 ms")),
             qPrintable(second.log()));
    QVERIFY2(!second.log().contains(QLatin1String("local socket error")), qPrintable(second.log()));
    // What it handed over stays for the hung instance, should it come back.
    QCOMPARE(hung.taken->readAll(), expected);
}

void TestZelphone::simultaneousLaunchesLeaveOneInstance()
{
    // A double click on the launcher starts two processes at once; only one
    // may become the running instance.
    constexpr int rounds = 3;
    constexpr int launches = 3;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<ZelphoneProcess>> processes;
        for (int i = 0; i < launches; ++i)
            processes.push_back(std::make_unique<ZelphoneProcess>());
        for (auto &process : processes)
            QVERIFY2(process->waitForStarted() || !process->isRunning(), qPrintable(process->log()));
        // Those that handed over end; wait for them, then count the rest.
        // A launch waits for the running instance's answer up to the
        // channel's own answer time, and the winner answers only once its
        // event loop runs, which on a loaded machine may be after its whole
        // start: the bound is that answer time and the usual time to end.
        int running = launches;
        const int handedOverEndMs = int(SingleInstanceChannel::kAnswerTimeout.count()) + 15000;
        // Checked below with the logs, whether or not the count fell in time.
        static_cast<void>(QTest::qWaitFor(
            [&processes, &running] {
                running = int(std::count_if(processes.cbegin(), processes.cend(),
                                            [](const auto &process) { return process->isRunning(); }));
                return running <= 1;
            },
            handedOverEndMs));
        QString logs;
        for (auto &process : processes)
            logs += process->log() + QStringLiteral("\n----\n");
        QVERIFY2(running == 1, qPrintable(logs));
        for (auto &process : processes) {
            if (!process->isRunning())
                QCOMPARE(process->exitCode(), 0);
            process->terminate();
            QVERIFY(process->waitForExit());
        }
    }
}

void TestZelphone::staleSocketAndLockOfAKilledInstance()
{
    {
        ZelphoneProcess killed;
        QVERIFY(killed.waitForStarted());
        killed.kill();
    }
    QVERIFY(QFile::exists(socketPath()));
    const QStringList lockFiles =
        QDir(QDir::tempPath()).entryList({QStringLiteral("qtsingleapp-zelbus-*-lockfile")}, QDir::Files);
    QCOMPARE(lockFiles.size(), 1);

    ZelphoneProcess next;
    QVERIFY2(next.waitForStarted(), qPrintable(next.log()));
    QVERIFY2(next.log().contains(QLatin1String("Connection refused")), qPrintable(next.log()));
    QVERIFY2(!next.log().contains(QLatin1String("failed to start local server")), qPrintable(next.log()));

    // The guard works again.
    ZelphoneProcess later({QStringLiteral("123")});
    QVERIFY2(later.waitForExit(), qPrintable(later.log()));
    QCOMPARE(later.exitCode(), 0);
    QVERIFY(next.waitForLog(QStringLiteral("received from another instance: 123")));
}

void TestZelphone::quitShutsDownInOrder()
{
    ZelphoneProcess program;
    QVERIFY(program.waitForStarted());
    program.terminate();
    QVERIFY(program.waitForExit());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const QList<qsizetype> order = positions(program.log(),
                                             {QStringLiteral("shutdown: stopping the interactor thread"),
                                              QStringLiteral("shutdown: event loop ended with 0"),
                                              QStringLiteral("shutdown: database thread released"),
                                              QStringLiteral("shutdown: QML engine destroyed"),
                                              QStringLiteral("shutdown: destroying the application object")});
    QVERIFY2(!order.contains(-1), qPrintable(program.log()));
    QVERIFY2(std::is_sorted(order.cbegin(), order.cend()), qPrintable(program.log()));
    QVERIFY(!program.log().contains(QLatin1String("did not stop in time")));
    // A clean end leaves no socket file behind.
    QVERIFY(!QFile::exists(socketPath()));
}

void TestZelphone::languageFromLastLocale_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("absent, German system") << QString() << QStringLiteral("tr_en") << QStringLiteral("en_US");
    QTest::newRow("Russian") << QStringLiteral("ru_RU") << QStringLiteral("tr_ru") << QStringLiteral("ru_RU");
    QTest::newRow("ru alone") << QStringLiteral("ru") << QStringLiteral("tr_en") << QStringLiteral("en_US");
    QTest::newRow("ru_UA") << QStringLiteral("ru_UA") << QStringLiteral("tr_en") << QStringLiteral("en_US");
    QTest::newRow("RU_RU") << QStringLiteral("RU_RU") << QStringLiteral("tr_en") << QStringLiteral("en_US");
}

void TestZelphone::languageFromLastLocale()
{
    QFETCH(QString, stored);
    QFETCH(QString, translation);
    if (!stored.isEmpty()) {
        QSettings settings(iniPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("lastLocale"), stored);
    }
    // A home of its own: the database an earlier row left keeps the language
    // the back end stored then, and a stored language rules over the INI one.
    const QString home =
        QDir::temp().filePath(QStringLiteral("language-") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(home));
    ZelphoneProcess program({},
                            {{QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8")},
                             {QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")},
                             {QStringLiteral("HOME"), home}});
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.log().contains(QStringLiteral("using translation ") + translation),
             qPrintable(program.log()));
    program.terminate();
    QVERIFY(program.waitForExit());

    QSettings settings(iniPath(), QSettings::IniFormat);
    QTEST(settings.value(QStringLiteral("lastLocale")).toString(), "storedAfter");
}

void TestZelphone::claimsUrlSchemesAtStart()
{
    ZelphoneProcess program;
    QVERIFY(program.waitForStarted());
    program.terminate();
    QVERIFY(program.waitForExit());

    QFile launcher(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/zelphone.desktop"));
    QVERIFY(launcher.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(launcher.readAll());
    QVERIFY(
        content.contains(QStringLiteral("Exec=") + QStringLiteral(ZELPHONE_PATH) + QStringLiteral(" %u\n")));
    QVERIFY(content.contains(
        QLatin1String("MimeType=x-scheme-handler/tel;x-scheme-handler/callto;x-scheme-handler/sip;\n")));
}

QTEST_GUILESS_MAIN(TestZelphone)
#include "tst_zelphone.moc"
