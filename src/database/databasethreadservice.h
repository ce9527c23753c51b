#pragma once

#include "databasethreadbase.h"

#include <QMutex>

#include <atomic>

// The process-wide database thread, started by its first use and stopped by
// release() once the application's event loop has ended.
class DatabaseThreadService : public DatabaseThreadBase
{
    Q_OBJECT

public:
    // Creates and starts the service on first use; blocks until the
    // database is open. The pointer is valid until the next release(): post
    // with instanceExecuteCommand, which holds the service while it posts.
    static DatabaseThreadService *instance();
    // Posts to the service, starting one if none runs; waits while a
    // release() is draining, except on the database thread itself.
    static void instanceExecuteCommand(DatabaseCommandBasic *command);
    // Runs every command posted so far, then stops and deletes the service.
    // A later post starts a new one.
    static void release();

private:
    DatabaseThreadService();

    // The service when the caller is its own thread, else null.
    static DatabaseThreadService *runningOnIt();
    // The running service, started if need be; s_lifecycleLock held.
    static DatabaseThreadService *startedLocked();

    // Published only once the start has completed; the lock makes the first
    // use from two threads at once start one service, not two, and keeps a
    // release from freeing the service while another thread posts to it.
    static std::atomic<DatabaseThreadService *> s_instance;
    static QMutex s_lifecycleLock;
};
