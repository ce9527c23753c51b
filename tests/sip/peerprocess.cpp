#include "peerprocess.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

PeerProcess::PeerProcess()
    : m_folder(QDir::tempPath() + QStringLiteral("/peer-XXXXXX"))
{
    m_process.setWorkingDirectory(m_folder.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that stopping it reaches the children it forks.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
    return m_process.waitForStarted(5000);
}

void PeerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    const pid_t group = pid_t(m_process.processId());
    ::kill(-group, SIGTERM);
    if (!m_process.waitForFinished(3000)) {
        ::kill(-group, SIGKILL);
        m_process.waitForFinished(2000);
    }
}

QByteArray PeerProcess::output()
{
    m_output += m_process.readAll();
    return m_output;
}

int PeerProcess::freeUdpPort()
{
    // The test registrar listens on TCP too, on the same number: a port whose
    // TCP side another test holds would keep it from starting.
    for (int attempt = 0; attempt < 64; ++attempt) {
        QUdpSocket udp;
        if (!udp.bind(QHostAddress::LocalHost, 0))
            return 0;
        QTcpServer tcp;
        if (tcp.listen(QHostAddress::LocalHost, udp.localPort()))
            return udp.localPort();
    }
    return 0;
}

bool PeerProcess::waitForUdpListener(int port, int timeoutMs)
{
    // The port is taken once a bind of our own fails.
    return QTest::qWaitFor(
        [port] {
            QUdpSocket probe;
            return !probe.bind(QHostAddress::LocalHost, quint16(port));
        },
        timeoutMs);
}
