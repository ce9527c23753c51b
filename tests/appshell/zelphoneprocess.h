#pragma once

#include <QMap>
#include <QProcess>
#include <QStringList>

// One run of the real program with this test's isolated environment, its log
// collected from standard error.
class ZelphoneProcess
{
public:
    explicit ZelphoneProcess(const QStringList &arguments = {},
                             const QMap<QString, QString> &environment = {});
    ~ZelphoneProcess();

    // Collects what the program has written so far.
    QString log();
    bool waitForLog(const QString &text, int timeoutMs = 15000);
    bool waitForStarted() { return waitForLog(QStringLiteral("started, version")); }
    bool waitForExit(int timeoutMs = 15000);
    void terminate();
    void kill();

    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

private:
    QProcess m_process;
    QString m_log;
};
