#pragma once

#include "peerprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// A PulseAudio server of the test's own with one null sink as the default
// output: sounds play in real time and no real device is touched. Start it
// before anything asks the system for audio devices.
class PulseServer
{
public:
    static constexpr int kWaitMs = 5000;

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return false;
        m_socket = QDir(m_server.folder()).filePath(QStringLiteral("native"));
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_socket));
        m_server.process().setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        if (!m_server.start(
                program,
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket)}))
            return false;
        if (!QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}); }, kWaitMs))
            return false;
        return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                      QStringLiteral("sink_name=speaker"),
                      QStringLiteral("sink_properties=device.description=Speaker")})
            && pactl({QStringLiteral("set-default-sink"), QStringLiteral("speaker")});
    }

private:
    bool pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    PeerProcess m_server;
    QString m_socket;
};
