#include "demonetworkprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

namespace {
// Bounds the wait for the "ready" line, which comes only after every part is up and the lines are
// registered.
constexpr int kStartTimeoutMs = 40000;
// Also bounds each control request and the wait for the process's stderr after a failed start.
constexpr int kStopTimeoutMs = 15000;
} // namespace

DemoNetworkProcess::~DemoNetworkProcess()
{
    // A gentle stop is tried first; only a process that does not end normally within the stop
    // timeout is killed.
    if (m_process.state() != QProcess::NotRunning && !stop())
        m_process.kill();
    m_process.waitForFinished(2000);
}

bool DemoNetworkProcess::start(const QString &folder, const QString &dataFile)
{
    // Cleared first so that after a failed start the accessors show nothing from an earlier run.
    m_state = {};
    m_error.clear();
    m_folder = folder;
    m_process.start(QStringLiteral(ZEL_DEMO_NETWORK_PATH),
                    {QStringLiteral("--folder"), folder, QStringLiteral("--data"), dataFile});
    if (!m_process.waitForStarted(5000)) {
        m_error = m_process.errorString();
        return false;
    }
    // Polled in 100 ms steps so that an early exit ends the wait at once instead of after the
    // whole deadline.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    // Empty when no line arrived; anything other than "ready ..." counts as failure.
    const QByteArray line = m_process.readLine();
    if (!line.startsWith("ready ")) {
        // Waits for the end so the program's error message, which it writes to stderr before
        // exiting, can be read in full.
        m_process.waitForFinished(kStopTimeoutMs);
        m_error = QString::fromUtf8(m_process.readAllStandardError()).trimmed();
        return false;
    }
    // The program writes network.json into the folder before printing "ready".
    QFile state(QDir(folder).filePath(QStringLiteral("network.json")));
    if (!state.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no network.json");
        return false;
    }
    m_state = QJsonDocument::fromJson(state.readAll()).object();
    return true;
}

bool DemoNetworkProcess::stop()
{
    // A process that has already ended counts as stopped.
    if (m_process.state() == QProcess::NotRunning)
        return true;
    ::kill(pid_t(m_process.processId()), SIGINT);
    // True only if it ended within the stop timeout and did not crash; the program turns SIGINT
    // into a normal quit of its event loop.
    return m_process.waitForFinished(kStopTimeoutMs) && m_process.exitStatus() == QProcess::NormalExit;
}

void DemoNetworkProcess::killHard()
{
    m_process.kill();
    m_process.waitForFinished(kStopTimeoutMs);
}

// The program answers SIGUSR1 by ringing the users' lines; no reply is awaited.
void DemoNetworkProcess::ring()
{
    ::kill(pid_t(m_process.processId()), SIGUSR1);
}

QList<qint64> DemoNetworkProcess::helperPids() const
{
    QList<qint64> pids;
    // A missing "pids" key gives an empty list.
    const QJsonArray listed = m_state.value(QStringLiteral("pids")).toArray();
    for (const QJsonValue &pid : listed)
        pids.append(pid.toInteger());
    return pids;
}

namespace {

// What the stand-in answers to one control request, waited for (bounded).
QByteArray controlAnswer(QNetworkReply *reply, bool *ok = nullptr)
{
    // Ends on the reply's finish or after the stop timeout, whichever comes first.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kStopTimeoutMs, &loop, &QEventLoop::quit);
    // A reply that has already finished would never emit finished again, so the loop is entered
    // only while it is pending.
    if (!reply->isFinished())
        loop.exec();
    // ok is false after a timeout as well as after a network or HTTP error.
    if (ok)
        *ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

QJsonArray recordedRequests(const QUrl &api)
{
    QNetworkAccessManager network;
    QNetworkReply *reply =
        network.get(QNetworkRequest(api.resolved(QUrl(QStringLiteral("/_standin/requests")))));
    return QJsonDocument::fromJson(controlAnswer(reply)).array();
}

} // namespace

QJsonArray DemoNetworkProcess::requests() const
{
    return recordedRequests(apiUrl());
}

QStringList DemoNetworkProcess::calledMethods() const
{
    QStringList methods;
    // Fetched anew on each call, so it shows every request made up to now.
    const QJsonArray requests = recordedRequests(apiUrl());
    for (const QJsonValue &request : requests)
        methods.append(request.toObject().value(QStringLiteral("method")).toString());
    return methods;
}

QList<QJsonObject> DemoNetworkProcess::paramsOf(const QString &method) const
{
    QList<QJsonObject> params;
    const QJsonArray requests = recordedRequests(apiUrl());
    for (const QJsonValue &entry : requests) {
        const QJsonObject request = entry.toObject();
        if (request.value(QStringLiteral("method")).toString() != method)
            continue;
        // Each record keeps the raw request body as a string; it is parsed again for its "params".
        const QJsonObject body =
            QJsonDocument::fromJson(request.value(QStringLiteral("body")).toString().toUtf8()).object();
        // Appended even when empty, so there is one entry per recorded call of the method.
        params.append(body.value(QStringLiteral("params")).toObject());
    }
    return params;
}

bool DemoNetworkProcess::setScenario(const QJsonObject &scenario)
{
    QNetworkAccessManager network;
    QNetworkRequest request(apiUrl().resolved(QUrl(QStringLiteral("/_standin/scenario"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    bool ok = false;
    // Only success matters here; the answer's body is ignored.
    controlAnswer(network.post(request, QJsonDocument(scenario).toJson()), &ok);
    return ok;
}

int DemoNetworkProcess::release(const QString &name)
{
    QNetworkAccessManager network;
    QNetworkRequest request(apiUrl().resolved(QUrl(QStringLiteral("/_standin/release"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    bool ok = false;
    const QByteArray answer = controlAnswer(
        network.post(request, QJsonDocument(QJsonObject {{QStringLiteral("name"), name}}).toJson()), &ok);
    // -1 also when the answer lacks a numeric "released".
    return ok ? QJsonDocument::fromJson(answer).object().value(QStringLiteral("released")).toInt(-1) : -1;
}

QByteArray DemoNetworkProcess::standInLog() const
{
    QFile log(QDir(m_folder).filePath(QStringLiteral("network/logs/standin.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QList<qint64> DemoNetworkProcess::processesNaming(const QString &folder)
{
    QList<qint64> found;
    // Every numeric /proc entry is a process; its cmdline holds the arguments separated by NUL
    // bytes.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // A plain byte search: any argument containing the folder's path matches, also a longer
        // path that begins with it; processes gone before the open are skipped.
        if (commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().contains(QFile::encodeName(folder)))
            found.append(pid);
    }
    return found;
}
