#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class DatabaseCommandBasic;
class QRunnable;

// The thread that owns the one database connection and runs every command.
//
// Thread contract: the connection is opened, used and closed on this thread
// only. Any thread posts commands with executeCommand(); the emission becomes
// a queued call to a receiver living in this thread, so commands run one at a
// time in posting order (a command posted from inside another one runs at
// once). Destroying the object runs every command posted before it, then
// stops the thread.
class DatabaseThreadBase : public QThread
{
    Q_OBJECT

public:
    // withInitialScheme: a database file that did not exist before the thread
    // connected is given the schema; without it such a file counts as a
    // failed connection.
    explicit DatabaseThreadBase(bool withInitialScheme);
    ~DatabaseThreadBase() override;

    // Called in the posting thread.
    void executeCommand(DatabaseCommandBasic *command);

    // Starts the thread; returns once the database is open and commands can
    // be taken. A database that cannot be opened stops the program.
    void waitForCompleteStart();

    // The existence test, the connection and the initial schema of the start.
    bool connect(const QString &path);

signals:
    void executeNextCommand(QRunnable *inCommand);

protected:
    void run() override;

private:
    const bool m_withInitialScheme;
    QMutex m_startMutex;
    QWaitCondition m_startCondition;
    // Set on the database thread before the start handshake completes.
    std::atomic<QObject *> m_commandReceiver {nullptr};
};
