/*
 * Holds the given name until the queue runs, then registers T under its normalised spelling, so
 * "QList< int >" is registered as "QList<int>".
 */
#pragma once

#include "typeregistratoriface.h"

#include <QMetaObject>
#include <QMetaType>
#include <QString>

// Registers T with the meta-type system under the given (normalised) name.
template<typename T> class TypeRegistratorWrapper : public TypeRegistratorIface
{
public:
    explicit TypeRegistratorWrapper(const char *typeName)
        : m_typeName(QString::fromUtf8(typeName))
    { }

    void RegisterType() override
    {
        const QByteArray normalized = QMetaObject::normalizedType(m_typeName.toLatin1().constData());
        qRegisterMetaType<T>(normalized.constData());
    }

private:
    QString m_typeName;
};
