#pragma once

// One deferred registration with Qt's meta-type system or the QML engine.
// Registrations are queued by file-scope registrars before main() runs and
// performed by TypeRegistratorProcessor::RegisterAllTypes().
class TypeRegistratorIface
{
public:
    virtual void RegisterType() = 0;
    virtual ~TypeRegistratorIface() = default;
};
