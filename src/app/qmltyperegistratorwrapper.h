/*
 * Keeps T's module URI, version and QML name as QStrings and hands them to qmlRegisterType only
 * when RegisterType runs; construction registers nothing.
 */
#pragma once

#include "typeregistratoriface.h"

#include <QString>
#include <QtQml/qqml.h>

// Registers T as a creatable QML type.
template<typename T> class QmlTypeRegistratorWrapper : public TypeRegistratorIface
{
public:
    QmlTypeRegistratorWrapper(const char *uri, int major, int minor, const char *qmlName)
        : m_uri(QString::fromUtf8(uri))
        , m_major(major)
        , m_minor(minor)
        , m_qmlName(QString::fromUtf8(qmlName))
    { }

    void RegisterType() override
    {
        // The Latin-1 copies live until the call returns; characters outside Latin-1 do not
        // survive the conversion.
        const QByteArray uri = m_uri.toLatin1();
        const QByteArray name = m_qmlName.toLatin1();
        qmlRegisterType<T>(uri.constData(), m_major, m_minor, name.constData());
    }

private:
    QString m_uri;
    int m_major;
    int m_minor;
    QString m_qmlName;
};
