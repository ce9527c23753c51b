/*
 * Keeps one lazily created processor that holds the queue; destroy() deletes it, and a later
 * instance() call makes a fresh, empty one.
 */
#include "typeregistratorprocessor.h"

#include "typeregistratoriface.h"

namespace {
TypeRegistratorProcessor *s_instance = nullptr;
}

TypeRegistratorProcessor *TypeRegistratorProcessor::instance()
{
    if (!s_instance)
        s_instance = new TypeRegistratorProcessor;
    return s_instance;
}

void TypeRegistratorProcessor::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

void TypeRegistratorProcessor::AddType(QSharedPointer<TypeRegistratorIface> registration)
{
    m_registrations.append(std::move(registration));
}

void TypeRegistratorProcessor::RegisterAllTypes()
{
    // A registration may queue further ones; they wait for a later pass.
    const QList<QSharedPointer<TypeRegistratorIface>> pass = m_registrations;
    // Walks the copy, so appends made by RegisterType() land in m_registrations without disturbing
    // this loop; the queue is not cleared afterwards.
    for (const auto &registration : pass)
        registration->RegisterType();
}
