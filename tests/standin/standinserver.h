#pragma once

#include "democompany.h"
#include "scenario.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>

#include <memory>

class QTcpServer;
class QTcpSocket;

// The operator's web API and the other outside services played on 127.0.0.1:
// answers every request from the scenario and records it, with the number of
// other recorded requests still waiting for their answer when it arrived
// ("inFlight") and, for a form body, its decoded fields in order ("form").
// Control requests (not recorded):
//   POST /_standin/scenario   replaces the scenario, clears the record and the object store
//   GET  /_standin/requests   the recorded requests as a JSON array
//   GET  /_standin/objects    the stored objects as {"<name>": "<base64 content>"}
//   POST /_standin/release    {"name": "<hold name>"}: answers the requests held under that
//                             name, oldest first; answers {"released": <count>}
// In demo mode (always, or for a scenario with "demo": true) the methods the
// scenario does not list are answered by a demo company, new with each scenario.
// Each connection carries one request and is closed after its answer.
class StandInServer : public QObject
{
    Q_OBJECT

public:
    explicit StandInServer(const Scenario &scenario, QObject *parent = nullptr);
    ~StandInServer() override;

    // Every scenario in demo mode, whatever it says.
    void setAlwaysDemo(bool alwaysDemo);
    // The demo company's data in place of the compiled-in company (checked by DemoData).
    void setDemoData(const QJsonObject &data);
    // With a TLS configuration the server speaks HTTPS only.
    void setTlsConfiguration(const QSslConfiguration &configuration);
    // Appends each recorded request to this file as one JSON line.
    bool setRecordFile(const QString &path);
    // Listens on 127.0.0.1; port 0 lets the system choose. Returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);

private:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const;
    };
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Announce the whole body but send only this many bytes of it; -1 sends all.
        qsizetype truncateAfter = -1;
        // Keep the connection open after the bytes sent, sending nothing more.
        bool stall = false;
        // Headers only, as the answer to HEAD.
        bool headersOnly = false;
    };

    void acceptConnections();
    void readFrom(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const Request &request);
    void answer(QTcpSocket *socket, const QJsonObject &plan, const QJsonValue &requestId,
                const Request &request);
    void handleObject(QTcpSocket *socket, const Request &request, const QString &objectName);
    void serveObject(QTcpSocket *socket, const Request &request, const QString &objectName);
    void record(const Request &request, const QJsonObject &parsedBody, QTcpSocket *socket);
    // The object a path of the store names; empty for any other path.
    QString objectNameOf(const QByteArray &path) const;
    static void write(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body);
    static void write(QTcpSocket *socket, const Response &response);
    void useScenario(const Scenario &scenario);
    void release(const QString &name, QTcpSocket *control);
    Scenario::Answer nextForMethod(const QString &method, const QJsonObject &params);
    Scenario::Answer nextForPath(const QString &path, const QByteArray &body);
    // http(s)://127.0.0.1:<port> of this server.
    QUrl ownAddress() const;

    Scenario m_scenario;
    bool m_alwaysDemo = false;
    std::unique_ptr<DemoCompany> m_demo;
    QJsonObject m_demoData;
    QHash<QString, QByteArray> m_objects;
    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QSslConfiguration> m_tls;
    QFile m_recordFile;
    QJsonArray m_recorded;
    // Recorded requests whose answer has not gone out (nor been dropped).
    QSet<QTcpSocket *> m_unanswered;
    // Requests whose answer waits for a release, by hold name.
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QJsonObject plan;
        QJsonValue requestId;
        Request request;
    };
    QHash<QString, QList<Held>> m_held;
};
