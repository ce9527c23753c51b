// The demo network: the operator stand-in as the demo company, a kamailio
// registrar and the online workplaces' SIP lines, on 127.0.0.1.
//
//   zel_demo_network --folder <dir> [--data company.json]
//
// Everything it runs and writes stays in <dir>. Once all is up it writes
// <dir>/settings.ini (the program's debug settings, for --dpasf) and
// <dir>/network.json, and prints "ready <settings file>". SIGUSR1 rings the
// users' lines; SIGINT, SIGTERM, SIGHUP or the end of its parent stop it and
// everything it started.
#include "demodata.h"
#include "demonetwork.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void forwardSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// What a person trying the program needs to know, after the "ready" line.
QString summary(const QJsonObject &company)
{
    static const QHash<QString, QString> behaviours {
        {QStringLiteral("tone"), QStringLiteral("answers and plays a tone")},
        {QStringLiteral("echo"), QStringLiteral("answers and echoes what you say")},
        {QStringLiteral("busy"), QStringLiteral("is busy")},
        {QStringLiteral("silent"), QStringLiteral("rings and never answers")},
        {QStringLiteral("callback"), QStringLiteral("refuses and calls you back a few seconds later")}};
    QStringList lines;
    const QJsonArray users = company.value(QStringLiteral("users")).toArray();
    for (const QJsonValue &value : users) {
        const QJsonObject user = value.toObject();
        lines.append(QStringLiteral("Sign in as %1, password %2 (%3)")
                         .arg(user.value(QStringLiteral("login")).toString(),
                              user.value(QStringLiteral("password")).toString(),
                              user.value(QStringLiteral("user_type")).toString()));
    }
    const QJsonArray workplaces = company.value(QStringLiteral("workplaces")).toArray();
    for (const QJsonValue &value : workplaces) {
        const QJsonObject workplace = value.toObject();
        const QString behaviour = workplace.value(QStringLiteral("demo_peer")).toString();
        if (!behaviour.isEmpty())
            lines.append(QStringLiteral("Call %1 (%2): %3")
                             .arg(workplace.value(QStringLiteral("dial_id")).toString(),
                                  workplace.value(QStringLiteral("name")).toString(),
                                  behaviours.value(behaviour)));
    }
    return lines.join(QLatin1Char('\n'));
}

int fail(const QString &message)
{
    std::fprintf(stderr, "zel_demo_network: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Whoever started it may end without a word: the network goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("The folder everything runs and writes in."),
                                          QStringLiteral("dir"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("The demo company's data file."),
                                        QStringLiteral("file"), QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    parser.addOptions({folderOption, dataOption});
    parser.process(app);
    if (!parser.isSet(folderOption))
        return fail(QStringLiteral("--folder is required"));

    const QString folder = QDir(parser.value(folderOption)).absolutePath();
    const QString dataFile = QFileInfo(parser.value(dataOption)).absoluteFilePath();
    QString error;
    const std::optional<QJsonObject> company = DemoData::load(dataFile, &error);
    if (!company)
        return fail(error);
    // The SIP cores and the helpers' working folders are temporary files: here.
    const QString temporary = QDir(folder).filePath(QStringLiteral("tmp"));
    if (!QDir().mkpath(temporary))
        return fail(QStringLiteral("cannot write in %1").arg(folder));
    qputenv("TMPDIR", QFile::encodeName(temporary));

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return fail(QStringLiteral("no signal channel"));
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        std::signal(number, forwardSignal);

    int status = 0;
    {
        DemoNetwork network(*company, dataFile, folder);
        bool stopping = false;
        QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&network, &app, &stopping] {
            char number = 0;
            if (::read(signalPipe[0], &number, 1) != 1)
                return;
            if (number == SIGUSR1) {
                network.ringUsers();
                return;
            }
            stopping = true;
            app.quit();
        });
        if (!network.start())
            return fail(network.errorText());
        // Asked to stop while it was starting: no loop would see the quit.
        if (stopping)
            return 0;
        std::printf("ready %s\n%s\n", qPrintable(network.settingsFile()), qPrintable(summary(*company)));
        std::fflush(stdout);
        status = app.exec();
    }
    return status;
}
