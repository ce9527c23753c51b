/*
 * Offers four registrar kinds. Each builds a shared wrapper from its constructor arguments and
 * hands it to TypeProcessor, so nothing is registered when the object is made, only later when the
 * queue is run. The objects are file-scope statics, so their constructors run during static
 * initialisation, in an order across files that the language leaves open. Queuing instead of
 * registering at once keeps that order from mattering.
 */
#pragma once

// File-scope registrars: declare one static object per registration, e.g.
//
//     static const TypeRegistrar<Money> moneyRegistrar("Money");
//     static const QmlUncreatableTypeRegistrar<ConnectionStates> statesRegistrar(
//         "Zel.Model", 3, 0, "ConnectionStates", "Enum holder");
//
// Each constructor queues the registration; main() performs the queue.

#include "qmlsingletonetyperegistratorwrapper.h"
#include "qmltyperegistratorwrapper.h"
#include "qmluncreatabletyperegistratorwrapper.h"
#include "typeprocessor.h"
#include "typeregistratorwrapper.h"

template<typename T> struct TypeRegistrar
{
    explicit TypeRegistrar(const char *typeName)
    {
        TypeProcessor::AddTypeToRegistration(QSharedPointer<TypeRegistratorWrapper<T>>::create(typeName));
    }
};

template<typename T> struct QmlTypeRegistrar
{
    QmlTypeRegistrar(const char *uri, int major, int minor, const char *qmlName)
    {
        TypeProcessor::AddTypeToRegistration(
            QSharedPointer<QmlTypeRegistratorWrapper<T>>::create(uri, major, minor, qmlName));
    }
};

template<typename T> struct QmlUncreatableTypeRegistrar
{
    QmlUncreatableTypeRegistrar(const char *uri, int major, int minor, const char *qmlName,
                                const char *reason)
    {
        TypeProcessor::AddTypeToRegistration(QSharedPointer<QmlUncreatableTypeRegistratorWrapper<T>>::create(
            uri, major, minor, qmlName, reason));
    }
};

// Not a template: the singleton is given by its url argument, not by a C++ type.
struct QmlSingletonRegistrar
{
    QmlSingletonRegistrar(const char *url, const char *uri, int major, int minor, const char *qmlName)
    {
        TypeProcessor::AddTypeToRegistration(
            QSharedPointer<QmlSingletoneTypeRegistratorWrapper>::create(url, uri, major, minor, qmlName));
    }
};
