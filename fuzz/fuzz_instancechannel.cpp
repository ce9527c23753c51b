// The single-instance channel as the running instance serves it: a later
// launch (or any program of the user) connects to its socket and writes
// arbitrary bytes. The running instance takes whole frames, drops what is
// not a frame of ours, and never hands over a text longer than a frame.
#include "singleinstancechannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_instancechannel";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir runtime;
    static SingleInstanceChannel *running = [] {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        auto *channel = new SingleInstanceChannel;
        channel->start(
            QStringLiteral("fuzz"), [] { return QString(); }, false);
        if (!channel->isListening())
            std::abort();
        QObject::connect(channel, &SingleInstanceChannel::messageReceived, [](const QString &message) {
            if (message.toUtf8().size() > 64 * 1024)
                std::abort();
        });
        return channel;
    }();
    Q_UNUSED(running);

    QLocalSocket launch;
    launch.connectToServer(SingleInstanceChannel::serverPathFor(QStringLiteral("fuzz")));
    if (!launch.waitForConnected(1000))
        std::abort();
    launch.write(reinterpret_cast<const char *>(data), qint64(size));
    launch.flush();
    // The running instance reads what arrived and answers a whole frame or
    // drops the connection; a partial frame just waits.
    const QDeadlineTimer deadline(20);
    while (!deadline.hasExpired() && launch.state() == QLocalSocket::ConnectedState
           && launch.bytesAvailable() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        launch.waitForReadyRead(1);
    }
    launch.abort();
    QCoreApplication::processEvents();
    // The server's side of each connection goes by deleteLater(), which
    // processEvents() outside an event loop leaves alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
