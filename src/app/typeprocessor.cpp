/*
 * Forwards each registration to the process-wide TypeRegistratorProcessor, which is created on
 * first use.
 */
#include "typeprocessor.h"

#include "typeregistratoriface.h"
#include "typeregistratorprocessor.h"

void TypeProcessor::AddTypeToRegistration(QSharedPointer<TypeRegistratorIface> registration)
{
    TypeRegistratorProcessor::instance()->AddType(std::move(registration));
}
