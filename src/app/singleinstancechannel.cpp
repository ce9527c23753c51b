#include "singleinstancechannel.h"

#include "applog.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

namespace {

// Hand-over texts are URLs and numbers; a longer frame is not from us.
constexpr quint32 kMaxFrameBytes = 64 * 1024;
// Another launch holds the start-up lock only while it connects or listens.
constexpr int kDecisionLockWaitMs = 5000;

void writeFrame(QLocalSocket *socket, const QString &text)
{
    QDataStream stream(socket);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << text.toUtf8();
}

// Takes every complete frame off the socket; false when the peer sent
// something that is not a frame of ours.
bool readFrames(QLocalSocket *socket, QList<QString> *frames)
{
    QDataStream stream(socket);
    stream.setVersion(QDataStream::Qt_6_4);
    while (socket->bytesAvailable() >= qint64(sizeof(quint32))) {
        quint32 length = 0;
        socket->peek(reinterpret_cast<char *>(&length), sizeof length);
        length = qFromBigEndian(length);
        if (length > kMaxFrameBytes && length != 0xffffffffu)
            return false;
        stream.startTransaction();
        QByteArray bytes;
        stream >> bytes;
        if (!stream.commitTransaction())
            break; // the rest of the frame has not arrived yet
        frames->append(QString::fromUtf8(bytes));
    }
    return true;
}

} // namespace

SingleInstanceChannel::SingleInstanceChannel(QObject *parent)
    : QObject(parent)
{
    // Only this user's processes may talk to the running instance.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    m_socket.disconnect(this);
    m_socket.abort();
    m_server.close();
}

QString SingleInstanceChannel::serverPathFor(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo runtimeInfo(runtime);
    if (!runtime.isEmpty() && runtimeInfo.isDir() && runtimeInfo.isWritable()
        && runtimeInfo.ownerId() == ::getuid())
        return runtimeInfo.absoluteFilePath() + u'/' + name;
    // The shared temporary folder: the user id keeps users apart.
    return QDir::temp().absolutePath() + u'/' + name + u'-' + QString::number(::getuid());
}

void SingleInstanceChannel::start(const QString &name, std::function<QString()> messageToSend,
                                  bool forceMultipleInstance)
{
    m_serverPath = serverPathFor(name);
    m_messageToSend = std::move(messageToSend);
    m_forceMultipleInstance = forceMultipleInstance;

    connect(&m_socket, &QLocalSocket::connected, this, &SingleInstanceChannel::onConnected);
    connect(&m_socket, &QLocalSocket::errorOccurred, this, &SingleInstanceChannel::onSocketError);
    connect(&m_socket, &QLocalSocket::readyRead, this, &SingleInstanceChannel::onAnswer);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceChannel::onNewConnection);

    // Launches that start together would each find no server and each
    // listen. The lock makes "connect, else listen" one step per user: a
    // local connection's outcome is known inside connectToServer(), so when
    // the lock is released this launch either reached the running instance
    // or listens itself. A lock left by a crashed launch goes stale.
    QLockFile decision(m_serverPath + QStringLiteral(".lock"));
    if (!decision.tryLock(kDecisionLockWaitMs))
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "start-up lock not taken, error" << decision.error();
    m_socket.connectToServer(m_serverPath, QIODevice::ReadWrite);
}

void SingleInstanceChannel::onConnected()
{
    qCDebug(lcApp).noquote() << Q_FUNC_INFO << "socket connected, another instance running";
    m_connectedToRunningInstance = true;
    const QString text = m_messageToSend ? m_messageToSend() : QString();
    qCDebug(lcApp).noquote() << Q_FUNC_INFO << "sending data to running instance...";
    writeFrame(&m_socket, text.isEmpty() ? kNothingToHandOver.toString() : text);
    m_answerScope = std::make_unique<QObject>(this);
    if (m_answerWait) {
        m_answerWait(
            m_answerTime, [this] { onNoAnswer(); }, m_answerScope.get());
        return;
    }
    auto *timer = new QTimer(m_answerScope.get());
    timer->setSingleShot(true);
    timer->setInterval(m_answerTime);
    connect(timer, &QTimer::timeout, this, &SingleInstanceChannel::onNoAnswer);
    timer->start();
}

void SingleInstanceChannel::onNoAnswer()
{
    if (m_handOverDone)
        return;
    qCWarning(lcApp).noquote() << Q_FUNC_INFO << "the running instance did not answer within"
                               << m_answerTime.count() << "ms, giving up";
    // Whatever the connection does from now on is nothing to this instance.
    m_handOverDone = true;
    m_socket.disconnect(this);
    // Written frames stay for the running instance to read when it comes back.
    m_socket.disconnectFromServer();
    if (!m_forceMultipleInstance)
        emit quitRequested();
}

void SingleInstanceChannel::onSocketError(QLocalSocket::LocalSocketError error)
{
    if (m_connectedToRunningInstance) {
        if (m_handOverDone)
            return;
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "local socket error" << m_socket.errorString();
        m_answerScope.reset();
        emit quitRequested();
        return;
    }
    if (error == QLocalSocket::ServerNotFoundError)
        qCDebug(lcApp).noquote() << Q_FUNC_INFO
                                 << "server not found, this is the only instance. starting server...";
    else
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "local socket connection failed."
                                   << m_socket.errorString();
    m_socket.disconnect(this);
    m_socket.abort();
    // A refused connection means a socket file nobody listens on: the
    // leftover of an instance that did not end cleanly.
    listen(error == QLocalSocket::ConnectionRefusedError);
}

void SingleInstanceChannel::listen(bool mayBeStale)
{
    bool listening = m_server.listen(m_serverPath);
    if (!listening && mayBeStale && m_server.serverError() == QAbstractSocket::AddressInUseError) {
        qCInfo(lcApp).noquote() << Q_FUNC_INFO << "removing a stale socket file";
        QLocalServer::removeServer(m_serverPath);
        listening = m_server.listen(m_serverPath);
    }
    if (!listening) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "failed to start local server, error"
                                   << m_server.errorString();
        emit quitRequested();
    }
}

void SingleInstanceChannel::onAnswer()
{
    QList<QString> frames;
    const bool wellFormed = readFrames(&m_socket, &frames);
    for (const QString &frame : std::as_const(frames)) {
        bool parsed = false;
        const quint64 pid = frame.toULongLong(&parsed, 10);
        if (!parsed || pid == 0)
            continue;
        qCDebug(lcApp).noquote() << Q_FUNC_INFO << "got response from app" << pid;
        m_handOverDone = true;
        m_answerScope.reset();
        emit runningInstanceAnswered(pid);
        if (m_forceMultipleInstance) {
            // Runs beside the running instance: nothing ties the two anymore.
            m_socket.disconnect(this);
            m_socket.disconnectFromServer();
        } else {
            emit quitRequested();
        }
        return;
    }
    if (!wellFormed) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "malformed answer from the running instance";
        m_socket.abort();
    }
}

void SingleInstanceChannel::onNewConnection()
{
    qCDebug(lcApp).noquote() << Q_FUNC_INFO << "local socket connected";
    while (QLocalSocket *connection = m_server.nextPendingConnection()) {
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] { onMessage(connection); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        if (connection->bytesAvailable() > 0)
            onMessage(connection);
    }
}

void SingleInstanceChannel::onMessage(QLocalSocket *connection)
{
    QList<QString> frames;
    const bool wellFormed = readFrames(connection, &frames);
    for (const QString &text : std::as_const(frames)) {
        if (!text.isEmpty() && text != kNothingToHandOver) {
            qCDebug(lcApp).noquote() << Q_FUNC_INFO << "received from another instance:" << text;
            emit messageReceived(text);
        }
        writeFrame(connection, QString::number(QCoreApplication::applicationPid()));
    }
    if (!wellFormed) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "dropping a connection that sent no frame";
        connection->abort();
    }
}
