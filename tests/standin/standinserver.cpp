#include "standinserver.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qsizetype kMaxRequestSize = 8 * 1024 * 1024;
const char kBufferProperty[] = "standinBuffer";

// The fields of an "application/x-www-form-urlencoded" body, in order, as a
// form decoder reads them ("+" is a blank); a field without "=" has a null value.
QJsonArray formFields(const QByteArray &body)
{
    QJsonArray fields;
    const QList<QByteArray> pairs = body.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const auto decode = [](QByteArray text) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        const QJsonValue value = equals < 0 ? QJsonValue() : QJsonValue(decode(pair.mid(equals + 1)));
        fields.append(QJsonArray {decode(pair.left(equals < 0 ? pair.size() : equals)), value});
    }
    return fields;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

StandInServer::StandInServer(const Scenario &scenario, QObject *parent)
    : QObject(parent)
{
    useScenario(scenario);
}

void StandInServer::setAlwaysDemo(bool alwaysDemo)
{
    m_alwaysDemo = alwaysDemo;
    useScenario(m_scenario);
}

void StandInServer::useScenario(const Scenario &scenario)
{
    m_scenario = scenario;
    m_demo.reset();
    if (m_alwaysDemo || m_scenario.isDemo())
        m_demo = std::make_unique<DemoCompany>();
}

Scenario::Answer StandInServer::nextForMethod(const QString &method, const QJsonObject &params)
{
    if (m_demo && !m_scenario.hasMethod(method)) {
        if (const std::optional<QJsonObject> plan = m_demo->answer(method, params))
            return {*plan};
    }
    return m_scenario.nextForMethod(method);
}

StandInServer::~StandInServer() = default;

void StandInServer::setTlsConfiguration(const QSslConfiguration &configuration)
{
    m_tls = std::make_unique<QSslConfiguration>(configuration);
}

bool StandInServer::setRecordFile(const QString &path)
{
    m_recordFile.setFileName(path);
    return m_recordFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

quint16 StandInServer::listen(quint16 port)
{
    if (m_tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(*m_tls);
        m_server = std::move(server);
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
                &StandInServer::acceptConnections);
    } else {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, &StandInServer::acceptConnections);
    }
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_server->serverPort();
}

void StandInServer::acceptConnections()
{
    while (m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void StandInServer::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    if (buffer.size() > kMaxRequestSize) {
        write(socket, 400, "text/plain", "request too large");
        return;
    }
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    request.body = buffer.mid(bodyStart, contentLength);
    socket->setProperty(kBufferProperty, QByteArray());
    // One request per connection: later bytes are ignored.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    handle(socket, request);
}

void StandInServer::handle(QTcpSocket *socket, const Request &request)
{
    if (request.path == "/_standin/scenario" && request.method == "POST") {
        useScenario(Scenario(QJsonDocument::fromJson(request.body).object()));
        m_recorded = QJsonArray();
        write(socket, 200, "application/json", "{}");
        return;
    }
    if (request.path == "/_standin/requests") {
        write(socket, 200, "application/json", QJsonDocument(m_recorded).toJson(QJsonDocument::Compact));
        return;
    }

    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    record(request, body, socket);
    const QString method = body.value(QStringLiteral("method")).toString();
    const Scenario::Answer next = method.isEmpty()
        ? m_scenario.nextForPath(QString::fromUtf8(request.path))
        : nextForMethod(method, body.value(QStringLiteral("params")).toObject());
    const QJsonObject plan = next.plan;
    const int delayMs = plan.value(QStringLiteral("delayMs")).toInt(0);
    const QJsonValue id = body.value(QStringLiteral("id"));
    if (delayMs > 0) {
        QTimer::singleShot(delayMs, socket, [this, socket, plan, id] { answer(socket, plan, id); });
        return;
    }
    answer(socket, plan, id);
}

void StandInServer::answer(QTcpSocket *socket, const QJsonObject &plan, const QJsonValue &requestId)
{
    m_unanswered.remove(socket);
    if (plan.value(QStringLiteral("drop")).toBool()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const int status = plan.value(QStringLiteral("status")).toInt(200);
    const QByteArray contentType =
        plan.value(QStringLiteral("contentType")).toString(QStringLiteral("application/json")).toUtf8();
    if (plan.contains(QStringLiteral("body"))) {
        write(socket, status, contentType, plan.value(QStringLiteral("body")).toString().toUtf8());
        return;
    }
    QJsonObject envelope {{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                          {QStringLiteral("id"), requestId}};
    if (plan.contains(QStringLiteral("result")))
        envelope.insert(QStringLiteral("result"), plan.value(QStringLiteral("result")));
    if (plan.contains(QStringLiteral("error")))
        envelope.insert(QStringLiteral("error"), plan.value(QStringLiteral("error")));
    write(socket, status, contentType, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

void StandInServer::record(const Request &request, const QJsonObject &parsedBody, QTcpSocket *socket)
{
    QJsonObject headers;
    bool isForm = false;
    for (const auto &header : request.headers) {
        headers.insert(QString::fromLatin1(header.first.toLower()), QString::fromLatin1(header.second));
        if (header.first.compare("Content-Type", Qt::CaseInsensitive) == 0
            && header.second.startsWith("application/x-www-form-urlencoded"))
            isForm = true;
    }
    QJsonObject entry {{QStringLiteral("httpMethod"), QString::fromLatin1(request.method)},
                       {QStringLiteral("path"), QString::fromUtf8(request.path)},
                       {QStringLiteral("headers"), headers},
                       {QStringLiteral("body"), QString::fromUtf8(request.body)},
                       {QStringLiteral("method"), parsedBody.value(QStringLiteral("method"))},
                       {QStringLiteral("inFlight"), int(m_unanswered.size())}};
    if (isForm)
        entry.insert(QStringLiteral("form"), formFields(request.body));
    // A client that gives up before the answer leaves nothing waiting.
    m_unanswered.insert(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_unanswered.remove(socket); });
    m_recorded.append(entry);
    if (m_recordFile.isOpen()) {
        m_recordFile.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        m_recordFile.flush();
    }
}

void StandInServer::write(QTcpSocket *socket, int status, const QByteArray &contentType,
                          const QByteArray &body)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: " + contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    socket->disconnectFromHost();
}
