#include "databasethreadservice.h"

std::atomic<DatabaseThreadService *> DatabaseThreadService::s_instance {nullptr};
QMutex DatabaseThreadService::s_lifecycleLock;

DatabaseThreadService::DatabaseThreadService()
    : DatabaseThreadBase(true)
{ }

DatabaseThreadService *DatabaseThreadService::runningOnIt()
{
    // The service cannot go while its own thread runs a command: release()
    // waits for that thread. Any other thread may only reach it under the lock.
    DatabaseThreadService *service = s_instance.load(std::memory_order_acquire);
    return service && QThread::currentThread() == service ? service : nullptr;
}

DatabaseThreadService *DatabaseThreadService::startedLocked()
{
    DatabaseThreadService *service = s_instance.load(std::memory_order_acquire);
    if (!service) {
        service = new DatabaseThreadService;
        service->waitForCompleteStart();
        s_instance.store(service, std::memory_order_release);
    }
    return service;
}

DatabaseThreadService *DatabaseThreadService::instance()
{
    if (DatabaseThreadService *own = runningOnIt())
        return own;
    QMutexLocker locker(&s_lifecycleLock);
    return startedLocked();
}

void DatabaseThreadService::instanceExecuteCommand(DatabaseCommandBasic *command)
{
    if (DatabaseThreadService *own = runningOnIt()) {
        own->executeCommand(command);
        return;
    }
    // Posted under the lock, so release() cannot free the service between
    // finding it and posting to it; a post during a release waits for it to
    // end and reaches the next service.
    QMutexLocker locker(&s_lifecycleLock);
    startedLocked()->executeCommand(command);
}

void DatabaseThreadService::release()
{
    QMutexLocker locker(&s_lifecycleLock);
    // The instance stays published while it drains, so commands that post
    // commands still reach it from its own thread; its destructor waits for
    // the thread.
    delete s_instance.load(std::memory_order_acquire);
    s_instance.store(nullptr, std::memory_order_release);
}
