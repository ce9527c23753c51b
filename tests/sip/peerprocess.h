#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A SIP peer program (sipp, kamailio) run for one test: it works in a folder of
// its own and is ended, with its children, when this object goes.
class PeerProcess
{
public:
    PeerProcess();
    ~PeerProcess();

    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    bool start(const QString &program, const QStringList &arguments);
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QProcess &process() { return m_process; }
    QString folder() const { return m_folder.path(); }
    // What the program wrote so far, for failure messages.
    QByteArray output();

    // A port on 127.0.0.1 that was free a moment ago, for UDP and TCP alike.
    static int freeUdpPort();
    // Waits, without blocking the event loop, until this program holds a UDP
    // socket on the port of 127.0.0.1; false once it has ended or the time is
    // up. A port found free can be taken by another program before ours binds
    // it: seeing the port taken says nothing of who took it.
    bool waitUntilListening(int port, int timeoutMs);

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_output;
};
