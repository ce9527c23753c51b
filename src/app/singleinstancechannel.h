#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// The handshake that keeps one instance per user. A new instance connects to
// the channel; when an instance answers it sends what it was started with and
// waits for the running instance's process id. When nobody answers it becomes
// the running instance and serves later launches.
//
// Wire format, both ways: frames of a 32-bit big-endian length and that many
// bytes of UTF-8 text. A launch with nothing to hand over sends "dummy".
//
// A running instance that takes the connection but does not answer within
// the answer time (a hung program) is given up on: the new instance ends all
// the same (or, forced, runs on), rather than waiting for good unseen. What
// it sent stays in the connection for the running instance to read later.
//
// Everything runs in the thread of the application object. The first outcome
// of connecting arrives inside start(), before the event loop runs.
class SingleInstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceChannel(QObject *parent = nullptr);
    // Closes the socket, then the server (which removes its socket file).
    ~SingleInstanceChannel() override;

    // messageToSend is asked once a running instance is reached. With
    // forceMultipleInstance a new instance hands over its message and runs on
    // beside the running one, independent of it.
    void start(const QString &name, std::function<QString()> messageToSend, bool forceMultipleInstance);

    // The per-user socket path for a channel name.
    static QString serverPathFor(const QString &name);

    // How long a new instance waits for the running instance's answer.
    static constexpr std::chrono::milliseconds kAnswerTimeout {10000};
    // Waits out the answer time and then calls `giveUp`, unless `scope` was
    // deleted first (an answer came). Empty is a single-shot timer, a child of
    // the channel while it runs; a test takes the wait and ends it when it
    // chooses. Set before start().
    using AnswerWait =
        std::function<void(std::chrono::milliseconds time, std::function<void()> giveUp, QObject *scope)>;
    void setAnswerWait(AnswerWait wait) { m_answerWait = std::move(wait); }
    // In place of kAnswerTimeout; set before start().
    void setAnswerTime(std::chrono::milliseconds time) { m_answerTime = time; }
    std::chrono::milliseconds answerTime() const { return m_answerTime; }

    bool isListening() const { return m_server.isListening(); }
    bool reachedRunningInstance() const { return m_connectedToRunningInstance; }

    static constexpr QStringView kNothingToHandOver = u"dummy";

signals:
    // In the running instance: a later launch handed over a URL or number.
    void messageReceived(const QString &message);
    // In a new instance: the running instance answered with its process id.
    void runningInstanceAnswered(quint64 pid);
    // The instance should end (a new instance whose hand-over succeeded, or
    // one whose running instance went away).
    void quitRequested();

private:
    void onConnected();
    void onSocketError(QLocalSocket::LocalSocketError error);
    void onAnswer();
    void onNoAnswer();
    void onNewConnection();
    void onMessage(QLocalSocket *connection);
    void listen(bool mayBeStale);

    QLocalServer m_server;
    QLocalSocket m_socket;
    AnswerWait m_answerWait;
    std::chrono::milliseconds m_answerTime = kAnswerTimeout;
    // Lives while the answer is awaited.
    std::unique_ptr<QObject> m_answerScope;
    QString m_serverPath;
    std::function<QString()> m_messageToSend;
    bool m_forceMultipleInstance = false;
    bool m_connectedToRunningInstance = false;
    bool m_handOverDone = false;
};
