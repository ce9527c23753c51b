#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a named scenario of the current test program in a fresh child process.
// Process-wide state (the log file of a run, first-use singletons, fatal
// messages) can only be tested from a process of its own.
//
// A test program that has scenarios uses ZEL_TEST_MAIN_WITH_SCENARIOS; the
// child runs the scenario function instead of the tests and exits with its result.
namespace ChildScenario {

struct Result
{
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool finished = false;
};

// Environment variable naming the scenario a child runs.
inline constexpr char kScenarioVariable[] = "ZEL_TEST_SCENARIO";

// environment: variables to set in the child on top of this process's own.
Result run(const QString &scenario, const QStringList &arguments = {},
           const QMap<QString, QString> &environment = {}, int timeoutMs = 30000);
// Runs another program of the build with a time limit.
Result runProgram(const QString &program, const QStringList &arguments, int timeoutMs = 30000);

} // namespace ChildScenario

#define ZEL_TEST_MAIN_WITH_SCENARIOS(TestObject, scenarioFunction)                                           \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        const QByteArray scenario = qgetenv(ChildScenario::kScenarioVariable);                               \
        if (!scenario.isEmpty())                                                                             \
            return scenarioFunction(argc, argv, QString::fromUtf8(scenario));                                \
        QCoreApplication app(argc, argv);                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
