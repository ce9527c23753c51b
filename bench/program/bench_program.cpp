// The program as a person gets it, against the demo network, offscreen:
//  - start-up: exec to the first frame and to the first frame of the sign-in
//    page, for a new profile and for one that has started before; and
//    whether the first frame showed the splash (the back end still starting);
//  - a session: the demo administrator signs in through the sign-in page;
//    resident memory once the company has loaded; the CPU of an idle minute
//    with the line registered and the main window open, and what woke the
//    program in it; resident memory after ten calls and its growth over a
//    hundred more, each call dialled on the number pad to a colleague who
//    answers, and ended on the call screen.
// The measured program is this executable run again with "--probe": the
// program's main() with a probe inside (ProgramProbe).
//
//   bench_program [--runs N] [--idle-seconds N] [--calls N] [--session-only | --startup-only]
// BENCH_PROGRAM_WRAPPER names a tool to run the measured program under.
#include "benchfigures.h"
#include "demonetworkprocess.h"
#include "processfigures.h"
#include "programprobe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

int zelphoneMain(int argc, char *argv[]);

namespace {

const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
// Ivan Orlov's line answers and plays a tone.
const QString kAnsweringNumber = QStringLiteral("103");
constexpr int kStartUpTimeoutMs = 30000;

// What the probe of a child is told; read when the application object exists.
ProgramProbe::Options probeOptions;

void startProbe()
{
    new ProgramProbe(probeOptions, QCoreApplication::instance());
}

// bench_program --probe <startup|session|spinner> [--idle-seconds N] [--calls N] -- <program arguments>
int runProbed(int argc, char *argv[])
{
    std::vector<char *> programArguments {argv[0]};
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "startup") == 0)
            probeOptions.mode = ProgramProbe::StartUp;
        else if (std::strcmp(argv[i], "session") == 0)
            probeOptions.mode = ProgramProbe::Session;
        else if (std::strcmp(argv[i], "spinner") == 0)
            probeOptions.mode = ProgramProbe::Spinner;
        else if (std::strcmp(argv[i], "--idle-seconds") == 0 && i + 1 < argc)
            probeOptions.idleSeconds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc)
            probeOptions.calls = std::atoi(argv[++i]);
    }
    for (++i; i < argc; ++i)
        programArguments.push_back(argv[i]);
    programArguments.push_back(nullptr);
    probeOptions.login = kLogin;
    probeOptions.password = kPassword;
    probeOptions.number = kAnsweringNumber;
    qAddPreRoutine(&startProbe);
    int programArgc = int(programArguments.size()) - 1;
    return zelphoneMain(programArgc, programArguments.data());
}

// A home and XDG folders of the program's own, as a new user has them.
QProcessEnvironment profileEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList folders {QStringLiteral("home"),  QStringLiteral("config"), QStringLiteral("data"),
                               QStringLiteral("cache"), QStringLiteral("state"),  QStringLiteral("runtime"),
                               QStringLiteral("tmp")};
    for (const QString &folder : folders)
        QDir().mkpath(root + QLatin1Char('/') + folder);
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

struct ChildRun
{
    bool ok = false;
    std::int64_t startedAt = 0;
    QHash<QString, std::int64_t> probes;
};

// Runs the program once with a probe; the probe's notes and figures go to
// standard output as they come, the program's log to a file in the profile.
ChildRun runChild(const QStringList &probeArguments, const QString &settings, const QString &root,
                  int timeoutMs)
{
    ChildRun run;
    QProcess child;
    child.setProcessEnvironment(profileEnvironment(root));
    child.setStandardErrorFile(root + QStringLiteral("/program.log"), QIODevice::Append);
    QStringList arguments {QStringLiteral("--probe")};
    arguments << probeArguments << QStringLiteral("--") << QStringLiteral("--fmp")
              << QStringLiteral("--dpasf") << settings;
    // A tool that runs the program (a heap profiler, say): BENCH_PROGRAM_WRAPPER.
    const QString wrapper = qEnvironmentVariable("BENCH_PROGRAM_WRAPPER");
    QString program = QCoreApplication::applicationFilePath();
    if (!wrapper.isEmpty()) {
        arguments.prepend(program);
        program = wrapper;
    }
    run.startedAt = ProcessFigures::steadyNanoseconds();
    child.start(program, arguments);
    if (!child.waitForStarted(5000))
        return run;
    QDeadlineTimer deadline(timeoutMs);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        child.waitForReadyRead(200);
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(0) == QLatin1String("PROBE"))
                run.probes.insert(fields.value(1), fields.value(2).toLongLong());
            else if (fields.value(0) == QLatin1String("NOTE"))
                std::printf("%s\n", qPrintable(line.mid(5)));
            else if (fields.value(0) == QLatin1String("FIGURE"))
                std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        }
    }
    if (child.state() != QProcess::NotRunning) {
        std::fprintf(stderr, "the program did not end in time; its log: %s/program.log\n", qPrintable(root));
        child.terminate();
        if (!child.waitForFinished(10000))
            child.kill();
        child.waitForFinished(5000);
        return run;
    }
    run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!run.ok)
        std::fprintf(stderr, "the program ended with %d; its log: %s/program.log\n", child.exitCode(),
                     qPrintable(root));
    return run;
}

struct StartUpFigures
{
    std::vector<double> applicationMs;
    std::vector<double> windowMs;
    std::vector<double> firstFrameMs;
    std::vector<double> signInPageMs;
    int splashFirst = 0;
};

bool measureStartUp(const QString &settings, const QString &root, StartUpFigures &figures)
{
    const ChildRun run = runChild({QStringLiteral("startup")}, settings, root, kStartUpTimeoutMs);
    if (!run.ok || !run.probes.contains(QStringLiteral("firstFrame"))
        || !run.probes.contains(QStringLiteral("signInPage")))
        return false;
    const auto sinceExec = [&run](const char *probe) {
        return double(run.probes.value(QLatin1String(probe)) - run.startedAt) / 1e6;
    };
    figures.applicationMs.push_back(sinceExec("applicationCreated"));
    figures.windowMs.push_back(sinceExec("windowCreated"));
    figures.firstFrameMs.push_back(sinceExec("firstFrame"));
    figures.signInPageMs.push_back(sinceExec("signInPage"));
    figures.splashFirst += run.probes.value(QStringLiteral("splashAtFirstFrame")) ? 1 : 0;
    return true;
}

void reportStartUp(const StartUpFigures &fresh, const StartUpFigures &started, int runs)
{
    for (const auto &[kind, figures] :
         {std::pair {"new profile", &fresh}, std::pair {"started before", &started}})
        std::printf("start-up (%s), median of %d, ms from exec: application object %.0f, window %.0f, "
                    "first frame %.0f, sign-in page %.0f\n",
                    kind, runs, median(figures->applicationMs), median(figures->windowMs),
                    median(figures->firstFrameMs), median(figures->signInPageMs));
    printFigure("start-up, exec to first frame (new profile, median)", median(fresh.firstFrameMs), "ms", "<",
                350);
    printFigure("start-up, exec to first frame (started before, median)", median(started.firstFrameMs), "ms");
    printFigure("start-up, exec to sign-in page (new profile, median)", median(fresh.signInPageMs), "ms");
    printFigure("first frame shows the splash (share of start-ups)",
                double(fresh.splashFirst + started.splashFirst) / (2 * runs), "", ">=", 1);
}

int runDriver(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Start-ups of each kind."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption idleOption(QStringLiteral("idle-seconds"),
                                        QStringLiteral("Length of the idle time."), QStringLiteral("s"),
                                        QStringLiteral("60"));
    const QCommandLineOption callsOption(QStringLiteral("calls"),
                                         QStringLiteral("Calls after the first ten."), QStringLiteral("n"),
                                         QStringLiteral("100"));
    const QCommandLineOption sessionOnlyOption(QStringLiteral("session-only"),
                                               QStringLiteral("Skip the start-ups."));
    const QCommandLineOption startUpOnlyOption(QStringLiteral("startup-only"),
                                               QStringLiteral("Skip the session."));
    parser.addOptions({runsOption, idleOption, callsOption, sessionOnlyOption, startUpOnlyOption});
    parser.addHelpOption();
    parser.process(application);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir folder;
    DemoNetworkProcess network;
    if (!folder.isValid() || !network.start(folder.filePath(QStringLiteral("network")))) {
        std::fprintf(stderr, "the demo network did not start: %s\n", qPrintable(network.errorText()));
        return 1;
    }
    const QString settings = network.settingsFile();

    // A first, unmeasured start brings the program's files into the page cache
    // and leaves the profile the started-before runs use.
    const QString warm = folder.filePath(QStringLiteral("warm"));
    StartUpFigures unused;
    StartUpFigures fresh;
    StartUpFigures started;
    const bool startUps = !parser.isSet(sessionOnlyOption);
    bool ok = !startUps || measureStartUp(settings, warm, unused);
    for (int i = 0; startUps && ok && i < runs; ++i)
        ok = measureStartUp(settings, folder.filePath(QStringLiteral("fresh%1").arg(i)), fresh)
            && measureStartUp(settings, warm, started);
    if (!ok) {
        std::fprintf(stderr, "a start-up did not reach the sign-in page\n");
        folder.setAutoRemove(false);
        return 1;
    }
    if (startUps)
        reportStartUp(fresh, started, runs);
    if (parser.isSet(startUpOnlyOption)) {
        if (!network.stop())
            std::fprintf(stderr, "the demo network did not stop by itself\n");
        return 0;
    }

    const QStringList session {QStringLiteral("session"), QStringLiteral("--idle-seconds"),
                               parser.value(idleOption), QStringLiteral("--calls"),
                               parser.value(callsOption)};
    // Generous: a call takes seconds where the core is iterated slowly.
    const int sessionLimitMs =
        1000 * (120 + parser.value(idleOption).toInt() + 20 * (10 + parser.value(callsOption).toInt()));
    const bool sessionOk =
        runChild(session, settings, folder.filePath(QStringLiteral("session")), sessionLimitMs).ok;
    if (!network.stop())
        std::fprintf(stderr, "the demo network did not stop by itself\n");
    if (!sessionOk) {
        // The program's log explains it.
        folder.setAutoRemove(false);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "--probe") == 0)
        return runProbed(argc, argv);
    return runDriver(argc, argv);
}
