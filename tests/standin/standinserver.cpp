#include "standinserver.h"

#include "demodata.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Bytes buffered for one request, headers and body together; once more than 8 MiB has arrived the
// client gets a 400 instead of a parsed request.
constexpr qsizetype kMaxRequestSize = 8 * 1024 * 1024;
// Name of the socket's dynamic property that holds bytes received but not yet forming a whole
// request; being on the socket, the buffer is dropped with it.
const char kBufferProperty[] = "standinBuffer";

// The fields of an "application/x-www-form-urlencoded" body, in order, as a
// form decoder reads them ("+" is a blank); a field without "=" has a null value.
QJsonArray formFields(const QByteArray &body)
{
    // Example: "a=1+2&b&=x" gives [["a","1 2"],["b",null],["","x"]].
    QJsonArray fields;
    const QList<QByteArray> pairs = body.split('&');
    for (const QByteArray &pair : pairs) {
        // Doubled or trailing "&" leave empty pieces, which give no field.
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const auto decode = [](QByteArray text) {
            // "+" becomes a blank before percent-decoding, so an encoded "%2B" still decodes to a
            // literal plus.
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        const QJsonValue value = equals < 0 ? QJsonValue() : QJsonValue(decode(pair.mid(equals + 1)));
        fields.append(QJsonArray {decode(pair.left(equals < 0 ? pair.size() : equals)), value});
    }
    return fields;
}

// Reason phrase for the status line; a code not listed still gets the word "Status", so the line
// always has three parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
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

// Example: "/b/x/o/y?alt=media" gives "/b/x/o/y"; a path without "?" comes back unchanged.
QByteArray withoutQuery(const QByteArray &path)
{
    const qsizetype query = path.indexOf('?');
    return query < 0 ? path : path.left(query);
}

// Builds {"error":{"code":…,"message":…,"reason":…}} in compact JSON; "reason" is left out when
// empty.
QByteArray storeError(int code, const QString &message, const QString &reason = {})
{
    QJsonObject error {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (!reason.isEmpty())
        error.insert(QStringLiteral("reason"), reason);
    return QJsonDocument(QJsonObject {{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

// The first and last byte a "Range: bytes=<first>-[<last>]" header asks of a
// body of size bytes; false for any other header or a range beyond the body.
bool parseRange(const QByteArray &header, qsizetype size, qsizetype *first, qsizetype *last)
{
    const QByteArray prefix = "bytes=";
    if (!header.startsWith(prefix))
        return false;
    // Exactly two parts are required, so a suffix range "bytes=-500" (empty first part) and a list
    // such as "bytes=0-1,5-6" (three parts) are refused.
    const QList<QByteArray> bounds = header.mid(prefix.size()).split('-');
    if (bounds.size() != 2)
        return false;
    bool ok = false;
    *first = bounds.at(0).trimmed().toLongLong(&ok);
    if (!ok || *first < 0 || *first >= size)
        return false;
    *last = size - 1;
    if (!bounds.at(1).trimmed().isEmpty()) {
        *last = qMin(bounds.at(1).trimmed().toLongLong(&ok), size - 1);
        if (!ok || *last < *first)
            return false;
    }
    return true;
}

} // namespace

// Case-insensitive lookup; the first matching header wins, and an absent header reads as an empty
// value.
QByteArray StandInServer::Request::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return {};
}

StandInServer::StandInServer(const Scenario &scenario, QObject *parent)
    : QObject(parent)
{
    // Builds the demo company at once when the scenario is a demo one.
    useScenario(scenario);
}

void StandInServer::setAlwaysDemo(bool alwaysDemo)
{
    // Re-applies the current scenario so the flag takes effect; this also aborts every held
    // request.
    m_alwaysDemo = alwaysDemo;
    useScenario(m_scenario);
}

void StandInServer::setDemoData(const QJsonObject &data)
{
    m_demoData = data;
    // Re-applies the current scenario so the new data is used, except when a demo company exists
    // and the scenario keeps it, since useScenario then returns before rebuilding.
    useScenario(m_scenario);
}

void StandInServer::useScenario(const Scenario &scenario)
{
    // Held answers belong to the scenario that planned them.
    for (const QList<Held> &held : std::as_const(m_held)) {
        for (const Held &entry : held) {
            // QPointer is null for a client that already went away, so only live sockets are
            // aborted and taken out of the in-flight count.
            if (entry.socket) {
                m_unanswered.remove(entry.socket);
                entry.socket->abort();
                entry.socket->deleteLater();
            }
        }
    }
    m_held.clear();
    m_scenario = scenario;
    // Demo mode comes from either the server flag or the scenario itself.
    const bool demo = m_alwaysDemo || m_scenario.isDemo();
    // A test puts a fault into a company that is already signed in to.
    if (demo && m_demo && m_scenario.keepsCompany())
        return;
    // Otherwise the company is rebuilt from scratch: from m_demoData when it is set, else from the
    // built-in data; outside demo mode m_demo stays null and only the scenario answers.
    m_demo.reset();
    if (demo)
        m_demo = std::make_unique<DemoCompany>(m_demoData.isEmpty() ? DemoData::builtIn() : m_demoData);
}

Scenario::Answer StandInServer::nextForMethod(const QString &method, const QJsonObject &params)
{
    const bool listed = m_scenario.hasMethod(method);
    Scenario::Answer planned;
    if (listed) {
        planned = m_scenario.nextForMethod(method);
        // An entry may hand its call back to the demo company, so that a
        // fault can come between calls the company answers.
        if (!m_demo || !planned.plan.value(QStringLiteral("demo")).toBool())
            return planned;
    }
    if (m_demo) {
        // The company is built before listen() knows the port, so the address is handed over on
        // every call.
        m_demo->setAddress(ownAddress());
        if (std::optional<QJsonObject> plan = m_demo->answer(method, params)) {
            // The entry may still hold or delay the company's answer.
            for (const char *timing : {"hold", "delayMs"}) {
                if (planned.plan.contains(QLatin1String(timing)))
                    plan->insert(QLatin1String(timing), planned.plan.value(QLatin1String(timing)));
            }
            return {*plan};
        }
        // A gap in the demo company shows in its log, not only in the client.
        qWarning().noquote() << "the demo company does not play" << method;
    }
    // Listed methods fall back to the entry already taken; unlisted ones ask the scenario, whose
    // answer for them is its own rule.
    return listed ? planned : m_scenario.nextForMethod(method);
}

QUrl StandInServer::ownAddress() const
{
    // Port is 0 before a successful listen().
    QUrl address;
    address.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(m_server ? m_server->serverPort() : 0);
    return address;
}

Scenario::Answer StandInServer::nextForPath(const QString &path, const QByteArray &body)
{
    // Paths the scenario lists always come from the scenario; the company only fills the others
    // and falls back to the scenario when it has no answer.
    if (m_demo && !m_scenario.hasPath(path)) {
        if (const std::optional<QJsonObject> plan = m_demo->answerPath(path, body))
            return {*plan};
    }
    return m_scenario.nextForPath(path);
}

StandInServer::~StandInServer() = default;

void StandInServer::setTlsConfiguration(const QSslConfiguration &configuration)
{
    // Must be called before listen(), which picks the server type from whether m_tls is set.
    m_tls = std::make_unique<QSslConfiguration>(configuration);
}

bool StandInServer::setRecordFile(const QString &path)
{
    m_recordFile.setFileName(path);
    // Appends rather than truncates; if opening fails, record() keeps requests in memory only,
    // since it checks isOpen().
    return m_recordFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

quint16 StandInServer::listen(quint16 port)
{
    if (m_tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(*m_tls);
        m_server = std::move(server);
        // QSslServer queues a connection as pending only after its handshake, so acceptConnections
        // follows that signal rather than newConnection.
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
                &StandInServer::acceptConnections);
    } else {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, &StandInServer::acceptConnections);
    }
    // A failed listen gives 0, which is never a port the system chose.
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_server->serverPort();
}

void StandInServer::acceptConnections()
{
    // Drains every pending connection, since one signal may stand for several.
    while (m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Disconnecting clients free their socket; record() also watches destruction to drop it
        // from m_unanswered.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before readyRead was connected would otherwise wait for data that may
        // never come.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void StandInServer::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    if (buffer.size() > kMaxRequestSize) {
        // write() ends the connection after this answer.
        write(socket, 400, "text/plain", "request too large");
        return;
    }
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // Headers not complete yet: keep everything and wait for the next readyRead.
    if (headerEnd < 0) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    Request request;
    // Splitting on "\n" and trimming each line also removes the "\r" of CRLF endings.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "POST /rpc HTTP/1.1" gives method "POST" and path "/rpc" (query kept); missing parts become
    // empty.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or with nothing before it, are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // The last Content-Length wins; a value that is not a number counts as 0, meaning no body.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    // Example: headerEnd 100 puts the body at 104; with Content-Length 20 and 110 bytes buffered
    // only 6 body bytes are in, so it waits.
    if (buffer.size() - bodyStart < contentLength) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // Bytes past Content-Length are dropped along with the buffer.
    request.body = buffer.mid(bodyStart, contentLength);
    socket->setProperty(kBufferProperty, QByteArray());
    // One request per connection: later bytes are ignored.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    handle(socket, request);
}

void StandInServer::handle(QTcpSocket *socket, const Request &request)
{
    // Control paths match the whole path, query included, and are not recorded.
    if (request.path == "/_standin/scenario" && request.method == "POST") {
        // A body that is not a JSON object gives an empty scenario object.
        useScenario(Scenario(QJsonDocument::fromJson(request.body).object()));
        m_recorded = QJsonArray();
        m_objects.clear();
        write(socket, 200, "application/json", "{}");
        return;
    }
    if (request.path == "/_standin/release" && request.method == "POST") {
        // release() writes the control answer itself.
        release(QJsonDocument::fromJson(request.body).object().value(QStringLiteral("name")).toString(),
                socket);
        return;
    }
    // Any HTTP method reads the record or the store.
    if (request.path == "/_standin/requests") {
        write(socket, 200, "application/json", QJsonDocument(m_recorded).toJson(QJsonDocument::Compact));
        return;
    }
    if (request.path == "/_standin/objects") {
        QJsonObject objects;
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
            objects.insert(it.key(), QString::fromLatin1(it.value().toBase64()));
        write(socket, 200, "application/json", QJsonDocument(objects).toJson(QJsonDocument::Compact));
        return;
    }
    // Non-empty only when the scenario has an object store and the path has the store's shape.
    const QString objectName = objectNameOf(request.path);
    if (!objectName.isEmpty()) {
        // Store requests carry no parsed body, so their recorded "method" is null.
        record(request, QJsonObject(), socket);
        handleObject(socket, request, objectName);
        return;
    }

    // A body that is not a JSON object, or has no "method", makes the request go by its full path,
    // query included.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    record(request, body, socket);
    const QString method = body.value(QStringLiteral("method")).toString();
    const Scenario::Answer next = method.isEmpty()
        ? nextForPath(QString::fromUtf8(request.path), request.body)
        : nextForMethod(method, body.value(QStringLiteral("params")).toObject());
    const QJsonObject plan = next.plan;
    const int delayMs = plan.value(QStringLiteral("delayMs")).toInt(0);
    const QJsonValue id = body.value(QStringLiteral("id"));
    const QString hold = plan.value(QStringLiteral("hold")).toString();
    // A held request stays counted in flight until it is released or the scenario is replaced.
    if (!hold.isEmpty()) {
        m_held[hold].append({socket, plan, id, request});
        return;
    }
    if (delayMs > 0) {
        // The timer is bound to the socket, so it never fires after the socket is deleted; plan
        // and request are captured by value.
        QTimer::singleShot(delayMs, socket,
                           [this, socket, plan, id, request] { answer(socket, plan, id, request); });
        return;
    }
    answer(socket, plan, id, request);
}

void StandInServer::release(const QString &name, QTcpSocket *control)
{
    // take() empties the name, so a second release of it answers 0; entries go out oldest first.
    const QList<Held> held = m_held.take(name);
    int released = 0;
    for (const Held &entry : held) {
        // The client may have given up meanwhile.
        if (!entry.socket)
            continue;
        answer(entry.socket, entry.plan, entry.requestId, entry.request);
        ++released;
    }
    write(control, 200, "application/json",
          QJsonDocument(QJsonObject {{QStringLiteral("released"), released}}).toJson(QJsonDocument::Compact));
}

void StandInServer::answer(QTcpSocket *socket, const QJsonObject &plan, const QJsonValue &requestId,
                           const Request &request)
{
    // Taken out of the in-flight count first, so even a dropped request counts as answered.
    m_unanswered.remove(socket);
    // "drop" closes the connection without any response bytes.
    if (plan.value(QStringLiteral("drop")).toBool()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const int status = plan.value(QStringLiteral("status")).toInt(200);
    const QByteArray contentType =
        plan.value(QStringLiteral("contentType")).toString(QStringLiteral("application/json")).toUtf8();
    // A raw body bypasses the JSON-RPC envelope; with both keys, "bodyBase64" wins.
    const bool rawBody = plan.contains(QStringLiteral("body")) || plan.contains(QStringLiteral("bodyBase64"));
    if (rawBody) {
        Response response;
        response.status = status;
        response.contentType = contentType;
        response.body = plan.contains(QStringLiteral("bodyBase64"))
            ? QByteArray::fromBase64(plan.value(QStringLiteral("bodyBase64")).toString().toLatin1())
            : plan.value(QStringLiteral("body")).toString().toUtf8();
        response.truncateAfter = plan.value(QStringLiteral("truncateAfter")).toInteger(-1);
        if (plan.contains(QStringLiteral("stallAfter"))) {
            // "stallAfter" replaces "truncateAfter" and defaults to 0, meaning headers only, then
            // silence with the connection left open.
            response.truncateAfter = plan.value(QStringLiteral("stallAfter")).toInteger(0);
            response.stall = true;
        }
        response.headersOnly = request.method == "HEAD";
        const QJsonObject headers = plan.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            response.headers.emplaceBack(it.key().toUtf8(), it.value().toString().toUtf8());
        const QByteArray range = request.header("Range");
        if (plan.value(QStringLiteral("acceptRanges")).toBool()) {
            response.headers.emplaceBack("Accept-Ranges", "bytes");
            if (!range.isEmpty() && status == 200) {
                qsizetype first = 0;
                qsizetype last = 0;
                const qsizetype size = response.body.size();
                if (!parseRange(range, size, &first, &last)) {
                    response.status = 416;
                    response.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
                    response.body.clear();
                } else {
                    response.status = 206;
                    response.headers.emplaceBack("Content-Range",
                                                 "bytes " + QByteArray::number(first) + '-'
                                                     + QByteArray::number(last) + '/'
                                                     + QByteArray::number(size));
                    response.body = response.body.mid(first, last - first + 1);
                }
            }
        }
        write(socket, response);
        return;
    }
    // JSON-RPC answer echoing the request id; "result" and "error" are copied only when the plan
    // has them, both if both are there.
    QJsonObject envelope {{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                          {QStringLiteral("id"), requestId}};
    if (plan.contains(QStringLiteral("result")))
        envelope.insert(QStringLiteral("result"), plan.value(QStringLiteral("result")));
    if (plan.contains(QStringLiteral("error")))
        envelope.insert(QStringLiteral("error"), plan.value(QStringLiteral("error")));
    write(socket, status, contentType, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

QString StandInServer::objectNameOf(const QByteArray &rawPath) const
{
    if (!m_scenario.hasObjectStore())
        return {};
    // Example: "/b/my-bucket/o/a%2Fb.txt?alt=media" names "a/b.txt"; the bucket is checked later,
    // in serveObject.
    const QByteArray path = withoutQuery(rawPath);
    const QByteArray prefix = "/b/";
    const qsizetype objects = path.indexOf("/o/");
    if (!path.startsWith(prefix) || objects < 0)
        return {};
    return QUrl::fromPercentEncoding(path.mid(objects + 3));
}

void StandInServer::handleObject(QTcpSocket *socket, const Request &request, const QString &objectName)
{
    const QString apiKey = m_scenario.objectStoreApiKey();
    // With a key set, the header must be exactly "Bearer <key>"; the 401 goes out without
    // consulting the scenario's entry.
    if (!apiKey.isEmpty() && request.header("Authorization") != "Bearer " + apiKey.toUtf8()) {
        m_unanswered.remove(socket);
        write(socket, 401, "application/json", storeError(401, QStringLiteral("Unauthenticated")));
        return;
    }
    const QJsonObject plan = m_scenario.nextForObject(objectName).plan;
    // A "store": true entry uses the in-memory store; any other entry is answered like a plan,
    // with a null id.
    const auto respond = [this, socket, request, objectName, plan] {
        if (plan.value(QStringLiteral("store")).toBool())
            serveObject(socket, request, objectName);
        else
            answer(socket, plan, QJsonValue(), request);
    };
    const int delayMs = plan.value(QStringLiteral("delayMs")).toInt(0);
    if (delayMs > 0)
        QTimer::singleShot(delayMs, socket, respond);
    else
        respond();
}

void StandInServer::serveObject(QTcpSocket *socket, const Request &request, const QString &objectName)
{
    m_unanswered.remove(socket);
    const QString bucket = m_scenario.bucket();
    const QByteArray path = withoutQuery(request.path);
    // Compares the segment between "/b/" and "/o/" with the percent-encoded bucket; bucket "my
    // bucket" matches "/b/my%20bucket/o/x".
    if (path.mid(3, path.indexOf("/o/") - 3) != QUrl::toPercentEncoding(bucket)) {
        write(socket, 404, "application/json",
              storeError(404, QStringLiteral("The bucket does not exist"), QStringLiteral("bucketNotFound")));
        return;
    }
    const auto notFound = [&] {
        return storeError(404, QStringLiteral("No such object: %1/%2").arg(bucket, objectName),
                          QStringLiteral("objectNotFound"));
    };
    if (request.method == "PUT") {
        // PUT replaces any earlier content of the same name; the metadata reports size as a string
        // and the MD5 in Base64.
        m_objects.insert(objectName, request.body);
        const QJsonObject metadata {
            {QStringLiteral("name"), objectName},
            {QStringLiteral("bucket"), bucket},
            {QStringLiteral("size"), QString::number(request.body.size())},
            {QStringLiteral("md5Hash"),
             QString::fromLatin1(
                 QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toBase64())}};
        write(socket, 200, "application/json", QJsonDocument(metadata).toJson(QJsonDocument::Compact));
        return;
    }
    const auto it = m_objects.constFind(objectName);
    if (request.method == "DELETE") {
        // DELETE answers 204 with no body when the object existed, else a JSON 404.
        const bool existed = m_objects.remove(objectName) > 0;
        write(socket, existed ? 204 : 404, "application/json", existed ? QByteArray() : notFound());
        return;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        write(socket, 400, "application/json", storeError(400, QStringLiteral("Unsupported method")));
        return;
    }
    Response response;
    response.headersOnly = request.method == "HEAD";
    // A missing object gets the JSON 404; for HEAD, Content-Length still announces the body that
    // is not sent.
    if (it == m_objects.constEnd()) {
        response.status = 404;
        response.body = notFound();
    } else {
        response.contentType = "application/octet-stream";
        response.body = *it;
    }
    write(socket, response);
}

void StandInServer::record(const Request &request, const QJsonObject &parsedBody, QTcpSocket *socket)
{
    QJsonObject headers;
    bool isForm = false;
    for (const auto &header : request.headers) {
        // Names are lowercased for the record; when a header repeats, the later value overwrites
        // the earlier.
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
    // The socket is deleted after its client disconnects, which takes it out of the count.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_unanswered.remove(socket); });
    m_recorded.append(entry);
    if (m_recordFile.isOpen()) {
        // One JSON line per request, flushed so a reader sees it at once.
        m_recordFile.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        m_recordFile.flush();
    }
}

void StandInServer::write(QTcpSocket *socket, int status, const QByteArray &contentType,
                          const QByteArray &body)
{
    Response response;
    response.status = status;
    response.contentType = contentType;
    response.body = body;
    write(socket, response);
}

void StandInServer::write(QTcpSocket *socket, const Response &response)
{
    QByteArray bytes =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    bytes += "Content-Type: " + response.contentType + "\r\n";
    // Content-Length always announces the whole body, even when fewer bytes follow.
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &header : response.headers)
        bytes += header.first + ": " + header.second + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    if (!response.headersOnly)
        bytes += response.truncateAfter >= 0 ? response.body.left(response.truncateAfter) : response.body;
    socket->write(bytes);
    // A truncated answer ends with the connection, before its announced length.
    if (!response.stall)
        socket->disconnectFromHost();
}
