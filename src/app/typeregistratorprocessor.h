#pragma once

#include <QList>
#include <QSharedPointer>

class TypeRegistratorIface;

// The process-wide queue of deferred registrations. Filled by static
// initialisers and run once by main() before the application object exists;
// everything here runs on the main thread, so the queue has no lock.
class TypeRegistratorProcessor
{
public:
    static TypeRegistratorProcessor *instance();
    static void destroy();

    void AddType(QSharedPointer<TypeRegistratorIface> registration);
    void RegisterAllTypes();

    int pendingCount() const { return m_registrations.size(); }

private:
    TypeRegistratorProcessor() = default;
    ~TypeRegistratorProcessor() = default;
    Q_DISABLE_COPY(TypeRegistratorProcessor)

    QList<QSharedPointer<TypeRegistratorIface>> m_registrations;
};
