#include "databasethreadservice.h"

std::atomic<DatabaseThreadService *> DatabaseThreadService::s_instance {nullptr};
QMutex DatabaseThreadService::s_lifecycleLock;

DatabaseThreadService::DatabaseThreadService()
    : DatabaseThreadBase(true)
{ }

DatabaseThreadService *DatabaseThreadService::instance()
{
    DatabaseThreadService *service = s_instance.load(std::memory_order_acquire);
    if (service)
        return service;
    QMutexLocker locker(&s_lifecycleLock);
    service = s_instance.load(std::memory_order_acquire);
    if (!service) {
        service = new DatabaseThreadService;
        service->waitForCompleteStart();
        s_instance.store(service, std::memory_order_release);
    }
    return service;
}

void DatabaseThreadService::instanceExecuteCommand(DatabaseCommandBasic *command)
{
    instance()->executeCommand(command);
}

void DatabaseThreadService::release()
{
    QMutexLocker locker(&s_lifecycleLock);
    // The instance stays published while it drains, so commands that post
    // commands still reach it; its destructor waits for the thread.
    delete s_instance.load(std::memory_order_acquire);
    s_instance.store(nullptr, std::memory_order_release);
}
