/*
 * Decides which instance of an application and user is the primary one and carries short text
 * messages to it over a local socket. The socket name and the lock file name both come from
 * socketNameFor(), so instances with the same id and user meet at the same place. isClient() tries
 * a non-blocking write lock on the lock file. The instance that gets the lock listens, and the
 * others connect as clients. sendMessage() writes one length-prefixed UTF-8 message and waits for
 * the three-byte "ack" that receiveConnection() sends after reading it and before emitting
 * messageReceived.
 */
#include "qtlocalpeer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

namespace {
const char kAck[] = "ack";
constexpr int kAckLength = 3;
// Messages are short texts; anything longer is not from one of our instances.
constexpr quint32 kMaxMessageBytes = 1 << 20;
} // namespace

// Joins "qtsingleapp-", up to six letters of the prefix, the hex checksum of the full id and the
// hex user id with dashes. With an empty id, the executable path is checksummed and its file name
// gives the prefix. For example, "MyApp-2" gives the prefix "MyApp".
QString QtLocalPeer::socketNameFor(const QString &appId)
{
    QString id = appId;
    QString prefix = id;
    if (id.isEmpty()) {
        id = QCoreApplication::applicationFilePath();
        prefix = QFileInfo(id).fileName();
    }
    static const QRegularExpression notLetters(QStringLiteral("[^a-zA-Z]"));
    prefix.remove(notLetters);
    prefix.truncate(6);

    const QByteArray idBytes = id.toUtf8();
    const quint16 checksum = qChecksum(QByteArrayView(idBytes));
    // The user id in the name keeps different users' instances apart.
    return QStringLiteral("qtsingleapp-") + prefix + u'-' + QString::number(checksum, 16) + u'-'
        + QString::number(::getuid(), 16);
}

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId)
    : QObject(parent)
    , m_id(appId.isEmpty() ? QCoreApplication::applicationFilePath() : appId)
    , m_socketName(socketNameFor(appId))
    , m_server(new QLocalServer(this))
{
    m_lockFile.setFileName(QDir::temp().absolutePath() + u'/' + m_socketName + QStringLiteral("-lockfile"));
    // Opened here but not locked; the lock waits for isClient().
    m_lockFile.open(QIODevice::ReadWrite);
}

bool QtLocalPeer::isClient()
{
    // The lock holder answers false on every later call, and this return keeps listen() and
    // connect() from running a second time.
    if (m_lockFile.isLocked())
        return false;
    if (!m_lockFile.lock(QtLP_Private::QtLockedFile::WriteLock, false))
        return true;

    bool listening = m_server->listen(m_socketName);
    if (!listening && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // We hold the lock, so the socket file is a crashed holder's leftover.
        QLocalServer::removeServer(m_socketName);
        listening = m_server->listen(m_socketName);
    }
    // A failed listen is only logged: this instance keeps the lock and counts as primary, but it
    // receives nothing.
    if (!listening)
        qWarning("QtSingleCoreApplication: listen on local socket failed, %s",
                 qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection);
    return false;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeout)
{
    // The primary instance has nobody to send to.
    if (!isClient())
        return false;

    QLocalSocket socket;
    bool connected = false;
    // Two tries of half the timeout each, with a pause between them, cover a primary that holds
    // the lock but does not listen yet. A timeout of 5000 allows at most 2500 + 250 + 2500 ms.
    for (int attempt = 0; attempt < 2 && !connected; ++attempt) {
        socket.connectToServer(m_socketName);
        connected = socket.waitForConnected(timeout / 2);
        if (!connected && attempt == 0)
            QThread::msleep(250);
    }
    if (!connected)
        return false;

    QDataStream stream(&socket);
    const QByteArray bytes = message.toUtf8();
    // writeBytes puts the 32-bit length first, which is what receiveConnection() reads before the
    // text.
    stream.writeBytes(bytes.constData(), uint(bytes.size()));
    // Writing and the answer each get the full timeout again, so the whole call can take longer
    // than the timeout.
    if (!socket.waitForBytesWritten(timeout))
        return false;
    if (!socket.waitForReadyRead(timeout))
        return false;
    // Only the exact three ack bytes count as success.
    return socket.read(kAckLength) == QByteArrayView(kAck);
}

void QtLocalPeer::receiveConnection()
{
    // This runs in the receiving instance's event loop, so a slow sender holds it up for as long
    // as the waits below allow.
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;

    // Bounded waits: a sender that goes silent costs at most these limits.
    while (socket->bytesAvailable() < qint64(sizeof(quint32))) {
        if (!socket->waitForReadyRead(30000) || socket->state() != QLocalSocket::ConnectedState)
            break;
    }
    // Without a complete length, the connection ends with no ack, so the sender's sendMessage()
    // returns false.
    if (socket->bytesAvailable() < qint64(sizeof(quint32))) {
        delete socket;
        return;
    }
    QDataStream stream(socket);
    quint32 remaining = 0;
    stream >> remaining;
    if (remaining > kMaxMessageBytes) {
        qWarning("QtLocalPeer: Message reception failed %s", "message too long");
        delete socket;
        return;
    }
    QByteArray message;
    while (remaining > 0) {
        // If no data comes within 2 s, the loop ends, and the partial text is still acknowledged
        // and emitted.
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(2000))
            break;
        const QByteArray part = socket->read(remaining);
        if (part.isEmpty() && socket->error() != QLocalSocket::UnknownSocketError) {
            qWarning("QtLocalPeer: Message reception failed %s", qPrintable(socket->errorString()));
            delete socket;
            return;
        }
        message += part;
        remaining -= quint32(part.size());
    }
    const QString text = QString::fromUtf8(message);
    // The ack goes out before the signal, so the sender is released before any slot runs.
    socket->write(kAck, kAckLength);
    socket->waitForBytesWritten(1000);
    socket->waitForDisconnected(1000);
    delete socket;
    // Emitted after the socket is deleted, so slots get only the text.
    emit messageReceived(text);
}
