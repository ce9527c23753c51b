/*
 * Starts the program at ZELPHONE_PATH with the system environment plus the given overrides,
 * standard output and error merged into one channel. log() appends whatever the process has
 * written since the last call to m_log, so every wait below reads through it. waitForLog polls
 * that text until it appears, the deadline passes or the process ends. The destructor kills a
 * process that is still running.
 */
#include "zelphoneprocess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

ZelphoneProcess::ZelphoneProcess(const QStringList &arguments, const QMap<QString, QString> &environment)
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    m_process.setProcessEnvironment(processEnvironment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(ZELPHONE_PATH), arguments);
    m_process.waitForStarted(10000);
}

ZelphoneProcess::~ZelphoneProcess()
{
    if (!isRunning())
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString ZelphoneProcess::log()
{
    m_log += QString::fromUtf8(m_process.readAll());
    return m_log;
}

bool ZelphoneProcess::waitForLog(const QString &text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!log().contains(text)) {
        // After a timeout or an exit, one more read catches text that arrived since the last
        // check.
        if (deadline.hasExpired() || !isRunning())
            return log().contains(text);
        // Blocks at most 200 ms per round, so the deadline and the running check are looked at
        // again even when no output comes.
        m_process.waitForReadyRead(int(qMin<qint64>(200, deadline.remainingTime())));
    }
    return true;
}

bool ZelphoneProcess::waitForExit(int timeoutMs)
{
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    // Reads output written before the exit, so log() still holds it after the process is gone.
    log();
    return ended;
}

void ZelphoneProcess::terminate()
{
    m_process.terminate();
}

void ZelphoneProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}
