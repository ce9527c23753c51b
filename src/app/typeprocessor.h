#pragma once

#include <QSharedPointer>

class TypeRegistratorIface;

// The one entry point through which static registrars queue their registrations.
class TypeProcessor
{
public:
    static void AddTypeToRegistration(QSharedPointer<TypeRegistratorIface> registration);
};
