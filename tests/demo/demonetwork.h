#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

class DemoPeer;
class PeerProcess;

// The demo network on 127.0.0.1: the operator stand-in answering as the demo
// company, a kamailio registrar that knows every workplace's password, and
// the SIP lines of the workplaces that are online. Ports are chosen at start;
// everything runs and writes inside one folder, and ends with this object.
class DemoNetwork
{
public:
    // folder: where configuration, logs and the program's settings file go.
    DemoNetwork(const QJsonObject &company, const QString &dataFile, const QString &folder);
    ~DemoNetwork();

    DemoNetwork(const DemoNetwork &) = delete;
    DemoNetwork &operator=(const DemoNetwork &) = delete;

    // Starts every part and waits until the lines are registered; on failure
    // errorText() says what did not come up and nothing is left running.
    bool start();
    QString errorText() const { return m_error; }

    QUrl apiUrl() const { return m_apiUrl; }
    int sipPort() const { return m_sipPort; }
    // The program's debug settings file pointing it at this network.
    QString settingsFile() const;
    // Rings every user's line from the first online workplace.
    void ringUsers();

    // The registrar's tables for a company: each line's password, and each of
    // its numbers to its SIP login.
    static QString kamailioTables(const QJsonObject &company);

private:
    bool startKamailio();
    bool startStandIn();
    bool startPeers();
    bool writeSettings();
    bool writeState();
    bool fail(const QString &error);

    QJsonObject m_company;
    QString m_dataFile;
    QString m_folder;
    QString m_error;
    int m_sipPort = 0;
    QUrl m_apiUrl;
    std::unique_ptr<PeerProcess> m_kamailio;
    std::unique_ptr<PeerProcess> m_standIn;
    QList<DemoPeer *> m_peers;
};
