/*
 * Like the creatable wrapper, but with a reason text: RegisterType passes it to
 * qmlRegisterUncreatableType, and the QML engine reports it as the error when a page tries to
 * create T.
 */
#pragma once

#include "typeregistratoriface.h"

#include <QString>
#include <QtQml/qqml.h>

// Registers T as a QML type that pages may name but not create.
template<typename T> class QmlUncreatableTypeRegistratorWrapper : public TypeRegistratorIface
{
public:
    QmlUncreatableTypeRegistratorWrapper(const char *uri, int major, int minor, const char *qmlName,
                                         const char *reason)
        : m_uri(QString::fromUtf8(uri))
        , m_major(major)
        , m_minor(minor)
        , m_qmlName(QString::fromUtf8(qmlName))
        , m_reason(QString::fromUtf8(reason))
    { }

    void RegisterType() override
    {
        const QByteArray uri = m_uri.toLatin1();
        const QByteArray name = m_qmlName.toLatin1();
        qmlRegisterUncreatableType<T>(uri.constData(), m_major, m_minor, name.constData(), m_reason);
    }

private:
    QString m_uri;
    int m_major;
    int m_minor;
    QString m_qmlName;
    // Kept as a QString because the registration call takes the reason as a QString, not as a byte
    // string.
    QString m_reason;
};
