#pragma once

#include "peerprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// A PulseAudio server of the test's own with one null sink as the default
// output: sounds play in real time and no real device is touched. Start it
// before anything asks the system for audio devices. The server is a declared
// dependency of the tests that use it: when it does not come up, start()
// says why in errorText() and the test fails with that reason.
class PulseServer
{
public:
    // One pactl command; a loaded machine may take seconds over it.
    static constexpr int kWaitMs = 10000;
    // The server's start-up, until it answers: generous, for a machine
    // whose other cores are busy compiling.
    static constexpr int kStartWaitMs = 60000;

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return fail(QStringLiteral("pulseaudio is not installed"));
        m_socket = QDir(m_server.folder()).filePath(QStringLiteral("native"));
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_socket));
        m_server.process().setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        if (!m_server.start(
                program,
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket)}))
            return fail(QStringLiteral("pulseaudio did not start: ") + m_server.process().errorString());
        if (!QTest::qWaitFor([this] { return !m_server.isRunning() || pactl({QStringLiteral("info")}); },
                             kStartWaitMs)
            || !m_server.isRunning())
            return fail(
                QStringLiteral("pulseaudio did not answer within %1 s (%2): %3")
                    .arg(kStartWaitMs / 1000)
                    .arg(m_server.isRunning() ? QStringLiteral("still running") : QStringLiteral("it ended"))
                    .arg(QString::fromLocal8Bit(m_server.output() + m_lastPactlError)));
        if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=speaker"),
                    QStringLiteral("sink_properties=device.description=Speaker")})
            || !pactl({QStringLiteral("set-default-sink"), QStringLiteral("speaker")}))
            return fail(QStringLiteral("pulseaudio refused the test's speaker: ")
                        + QString::fromLocal8Bit(m_lastPactlError));
        return true;
    }

    // Why start() failed.
    QString errorText() const { return m_error; }

private:
    bool fail(const QString &reason)
    {
        m_error = reason;
        return false;
    }

    bool pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        const bool finished = process.waitForFinished(kWaitMs);
        if (!finished) {
            process.kill();
            process.waitForFinished(kWaitMs);
        }
        m_lastPactlError = process.readAllStandardError();
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    PeerProcess m_server;
    QString m_socket;
    QString m_error;
    QByteArray m_lastPactlError;
};
