#include "peerprocess.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The inodes of the UDP sockets bound to 127.0.0.1 at the port.
QSet<QByteArray> udpSocketInodes(int port)
{
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QSet<QByteArray> inodes;
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return inodes;
    // Each line: slot, local address:port, remote address:port, ... and the inode tenth.
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields.at(1) == local)
            inodes.insert(fields.at(9));
    }
    return inodes;
}

bool holdsAnyOf(qint64 pid, const QSet<QByteArray> &inodes)
{
    if (pid <= 0 || inodes.isEmpty())
        return false;
    const QByteArray fdFolder = "/proc/" + QByteArray::number(pid) + "/fd/";
    DIR *folder = ::opendir(fdFolder.constData());
    if (!folder)
        return false;
    bool holds = false;
    while (const dirent *entry = ::readdir(folder)) {
        char target[64] = {};
        const ssize_t length = ::readlink((fdFolder + entry->d_name).constData(), target, sizeof target - 1);
        // A socket's link reads "socket:[inode]".
        const QByteArray link(target, length > 0 ? int(length) : 0);
        if (link.startsWith("socket:[") && link.endsWith(']') && inodes.contains(link.mid(8).chopped(1))) {
            holds = true;
            break;
        }
    }
    ::closedir(folder);
    return holds;
}

} // namespace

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

bool PeerProcess::waitUntilListening(int port, int timeoutMs)
{
    const auto listening = [this, port] {
        return holdsAnyOf(m_process.processId(), udpSocketInodes(port));
    };
    const bool decided =
        QTest::qWaitFor([this, &listening] { return !isRunning() || listening(); }, timeoutMs);
    return decided && isRunning() && listening();
}
