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
    // database is open.
    static DatabaseThreadService *instance();
    static void instanceExecuteCommand(DatabaseCommandBasic *command);
    // Runs every command posted so far, then stops and deletes the service.
    // A later post starts a new one.
    static void release();

private:
    DatabaseThreadService();

    // Published only once the start has completed; the lock makes the first
    // use from two threads at once start one service, not two.
    static std::atomic<DatabaseThreadService *> s_instance;
    static QMutex s_lifecycleLock;
};
