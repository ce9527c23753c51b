#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// The demo network program run by a test: started in a folder, ready once it
// has said so, stopped as Ctrl-C stops it.
class DemoNetworkProcess
{
public:
    ~DemoNetworkProcess();

    // Starts the network over the data file in the folder and waits until it
    // is ready (true) or has ended (false, with errorText()).
    bool start(const QString &folder, const QString &dataFile = QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    // SIGINT, then waits for the end; false when it did not end by itself.
    bool stop();
    void ring();
    // SIGKILL: the network gets no chance to stop anything itself.
    void killHard();

    QString errorText() const { return m_error; }
    int exitCode() const { return m_process.exitCode(); }
    QString settingsFile() const { return m_state.value(QStringLiteral("settings")).toString(); }
    QUrl apiUrl() const { return QUrl(m_state.value(QStringLiteral("api")).toString()); }
    int apiPort() const { return m_state.value(QStringLiteral("apiPort")).toInt(); }
    int sipPort() const { return m_state.value(QStringLiteral("sipPort")).toInt(); }
    QList<qint64> helperPids() const;
    // The web API methods called so far, in order, as the stand-in recorded them.
    QStringList calledMethods() const;
    // The "params" of the recorded calls of one method, oldest first.
    QList<QJsonObject> paramsOf(const QString &method) const;
    // A scenario for the network's stand-in (for example faults put into its
    // demo company with "keepCompany"); true once it took it.
    bool setScenario(const QJsonObject &scenario);
    // Answers the calls the scenario holds under name; how many, -1 on failure.
    int release(const QString &name);
    // Every request the stand-in recorded so far, in order (its record format).
    QJsonArray requests() const;
    // What the stand-in has logged so far.
    QByteArray standInLog() const;

    // Processes whose command line names the folder (the network and what it runs).
    static QList<qint64> processesNaming(const QString &folder);

private:
    QProcess m_process;
    QString m_folder;
    QJsonObject m_state;
    QString m_error;
};
