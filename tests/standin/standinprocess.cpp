#include "standinprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
constexpr int kStartTimeoutMs = 10000;
constexpr int kControlTimeoutMs = 5000;
} // namespace

StandInProcess::StandInProcess() = default;

StandInProcess::~StandInProcess()
{
    stop();
}

bool StandInProcess::start(const QJsonObject &scenario, const QString &workFolder, const Tls &tls)
{
    const QString scenarioFile = QDir(workFolder).filePath(QStringLiteral("standin-scenario.json"));
    m_recordFile = QDir(workFolder).filePath(QStringLiteral("standin-requests.jsonl"));
    // Removing the old record file means requests() shows only this run's traffic.
    QFile::remove(m_recordFile);
    QFile file(scenarioFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write ") + scenarioFile;
        return false;
    }
    file.write(QJsonDocument(scenario).toJson());
    file.close();

    QStringList arguments {QStringLiteral("--scenario"), scenarioFile, QStringLiteral("--record"),
                           m_recordFile};
    if (!tls.certificateFile.isEmpty())
        arguments << QStringLiteral("--tls-cert") << tls.certificateFile << QStringLiteral("--tls-key")
                  << tls.keyFile;
    arguments << m_extraArguments;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QStringLiteral(ZEL_STANDIN_PATH), arguments);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_error = m_process->errorString();
        return false;
    }
    // One deadline of kStartTimeoutMs covers the whole wait for a complete first line, and the
    // wait stops early if the child exits. qMax keeps the timeout at 1 ms or more, because a
    // negative timeout would mean no limit.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!m_process->canReadLine() && !deadline.hasExpired() && m_process->state() == QProcess::Running)
        m_process->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    // After a timeout or an early exit, the line lacks the prefix, and the child's stderr becomes
    // the error message.
    const QByteArray line = m_process->readLine().trimmed();
    const QByteArray prefix = "listening on ";
    if (!line.startsWith(prefix)) {
        m_error =
            QStringLiteral("stand-in did not start: ") + QString::fromUtf8(m_process->readAllStandardError());
        stop();
        return false;
    }
    m_baseUrl = QUrl(QString::fromLatin1(line.mid(prefix.size())));
    return true;
}

void StandInProcess::stop()
{
    // Returns at once when nothing was started, so both the destructor and a failed start can call
    // it.
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Terminate gives the child a chance to end on its own. Kill follows only if it has not
        // finished within kControlTimeoutMs.
        m_process->terminate();
        if (!m_process->waitForFinished(kControlTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(kControlTimeoutMs);
        }
    }
    m_process.reset();
}

// QSignalSpy::wait runs an event loop until the reply finishes. This makes the call synchronous
// for up to kControlTimeoutMs.
bool StandInProcess::setScenario(const QJsonObject &scenario)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(m_baseUrl.resolved(QUrl(QStringLiteral("/_standin/scenario"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.post(request, QJsonDocument(scenario).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    const bool ok = finished.wait(kControlTimeoutMs) && reply->error() == QNetworkReply::NoError;
    delete reply;
    if (ok)
        QFile::resize(m_recordFile, 0);
    return ok;
}

// Returns the server's "released" count. It returns -1 on timeout, on a network error, or when the
// field is missing.
int StandInProcess::release(const QString &name)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(m_baseUrl.resolved(QUrl(QStringLiteral("/_standin/release"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply =
        manager.post(request, QJsonDocument(QJsonObject {{QStringLiteral("name"), name}}).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    int released = -1;
    if (finished.wait(kControlTimeoutMs) && reply->error() == QNetworkReply::NoError)
        released =
            QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("released")).toInt(-1);
    delete reply;
    return released;
}

QJsonArray StandInProcess::requests() const
{
    QFile file(m_recordFile);
    QJsonArray all;
    if (!file.open(QIODevice::ReadOnly))
        return all;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // Blank lines, such as the one after the final newline, are skipped. A line that does not
        // parse is appended as an empty object.
        if (!line.trimmed().isEmpty())
            all.append(QJsonDocument::fromJson(line).object());
    }
    return all;
}

QList<QJsonObject> StandInProcess::bodiesOf(const QString &method) const
{
    QList<QJsonObject> bodies;
    const QJsonArray all = requests();
    for (const QJsonValue &entry : all) {
        const QJsonObject request = entry.toObject();
        if (request.value(QStringLiteral("method")).toString() == method)
            bodies.append(
                QJsonDocument::fromJson(request.value(QStringLiteral("body")).toString().toUtf8()).object());
    }
    return bodies;
}

QList<QJsonObject> StandInProcess::requestsOf(const QString &path) const
{
    QList<QJsonObject> matching;
    const QJsonArray all = requests();
    for (const QJsonValue &entry : all) {
        const QJsonObject request = entry.toObject();
        const QString requestPath = request.value(QStringLiteral("path")).toString();
        // The query string is ignored, so "/x?a=1" matches the path "/x".
        if (requestPath.section(u'?', 0, 0) == path)
            matching.append(request);
    }
    return matching;
}

QHash<QString, QByteArray> StandInProcess::objects() const
{
    QNetworkAccessManager manager;
    QNetworkReply *reply =
        manager.get(QNetworkRequest(m_baseUrl.resolved(QUrl(QStringLiteral("/_standin/objects")))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QHash<QString, QByteArray> objects;
    // The server answers with an object that maps each stored object name to its base64 content.
    if (finished.wait(kControlTimeoutMs) && reply->error() == QNetworkReply::NoError) {
        const QJsonObject all = QJsonDocument::fromJson(reply->readAll()).object();
        for (auto it = all.begin(); it != all.end(); ++it)
            objects.insert(it.key(), QByteArray::fromBase64(it.value().toString().toLatin1()));
    }
    delete reply;
    return objects;
}

// Runs openssl from PATH in three dependent steps, each allowed 30 s. First it makes a self-signed
// CA valid for 2 days. Then it makes a server key and signing request. Finally the CA signs that
// request, which is why the third step needs the files from the first two.
bool TestCertificates::generate(const QString &folder, TestCertificates *out, QString *error)
{
    const QDir dir(folder);
    const auto path = [&dir](const char *name) {
        return dir.filePath(QString::fromLatin1(name));
    };
    QFile extensions(path("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the certificate extensions");
        return false;
    }
    // The IP subjectAltName lets clients verify the certificate when they connect to 127.0.0.1.
    // The certificate is restricted to serving as a TLS server, not as a CA.
    extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    extensions.close();

    const QList<QStringList> steps = {
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), path("ca.key"),
         QStringLiteral("-out"), path("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
         QStringLiteral("-subj"), QStringLiteral("/CN=Zel Test CA"), QStringLiteral("-addext"),
         QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
        {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-keyout"), path("server.key"), QStringLiteral("-out"),
         path("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
         QStringLiteral("-CA"), path("ca.pem"), QStringLiteral("-CAkey"), path("ca.key"),
         QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), path("server.pem"),
         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), path("server.ext")},
    };
    for (const QStringList &arguments : steps) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // The message names the openssl subcommand that failed, such as "x509", and includes its
        // stderr.
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0) {
            *error = QStringLiteral("openssl %1 failed: %2")
                         .arg(arguments.first(), QString::fromUtf8(openssl.readAllStandardError()));
            return false;
        }
    }
    // The output paths are filled in only after all three steps have succeeded.
    out->caCertificateFile = path("ca.pem");
    out->serverCertificateFile = path("server.pem");
    out->serverKeyFile = path("server.key");
    return true;
}
