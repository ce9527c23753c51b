/*
 * Runs a child process with a given environment and time limit, collecting its exit status, exit
 * code and both output streams. run() restarts this test program with the scenario variable set;
 * runProgram() starts another program with that variable removed.
 */
#include "childscenario.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace ChildScenario {

namespace {
Result runWith(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
               int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A child that never starts leaves the defaults: finished false, exit code -1.
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        // An overdue child is killed, with five seconds to end, so its output can still be read.
        process.kill();
        process.waitForFinished(5000);
    }
    result.exitStatus = process.exitStatus();
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
} // namespace

Result run(const QString &scenario, const QStringList &arguments, const QMap<QString, QString> &extra,
           int timeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kScenarioVariable), scenario);
    // An extra entry named like the scenario variable replaces it.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    return runWith(QCoreApplication::applicationFilePath(), arguments, environment, timeoutMs);
}

Result runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(kScenarioVariable));
    return runWith(program, arguments, environment, timeoutMs);
}

} // namespace ChildScenario
