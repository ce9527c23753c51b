#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

// Starts the operator stand-in for a test and ends it with the test.
class StandInProcess
{
public:
    struct Tls
    {
        QString certificateFile;
        QString keyFile;
    };

    StandInProcess();
    ~StandInProcess();

    // Further command-line arguments of the next start (for example "--demo").
    void setExtraArguments(const QStringList &arguments) { m_extraArguments = arguments; }
    // Starts the program with a scenario and waits (bounded) until it listens.
    bool start(const QJsonObject &scenario, const QString &workFolder, const Tls &tls = {});
    void stop();

    // http(s)://127.0.0.1:<port>
    QUrl baseUrl() const { return m_baseUrl; }
    // Replaces the scenario and clears the record (plain HTTP stand-ins only).
    bool setScenario(const QJsonObject &scenario);
    // Answers the requests held under name (a "hold" answer); how many, -1 on failure.
    int release(const QString &name);
    // Every request recorded so far, oldest first.
    QJsonArray requests() const;
    // The JSON-RPC bodies of the recorded requests of one method.
    QList<QJsonObject> bodiesOf(const QString &method) const;
    // The recorded requests of one URL path (query left out).
    QList<QJsonObject> requestsOf(const QString &path) const;
    // The content of the object store, by object name (plain HTTP stand-ins only).
    QHash<QString, QByteArray> objects() const;
    QString errorText() const { return m_error; }

private:
    std::unique_ptr<QProcess> m_process;
    QUrl m_baseUrl;
    QString m_recordFile;
    QString m_error;
    QStringList m_extraArguments;
};

// A test CA and a server certificate for 127.0.0.1 signed by it, made with the
// openssl program into folder.
struct TestCertificates
{
    QString caCertificateFile;
    QString serverCertificateFile;
    QString serverKeyFile;

    static bool generate(const QString &folder, TestCertificates *out, QString *error);
};
