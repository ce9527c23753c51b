/*
 * Stores a singleton's file URL, module URI, version and QML name at construction; nothing is
 * registered until RegisterType runs.
 */
#include "qmlsingletonetyperegistratorwrapper.h"

#include "applog.h"

#include <QtQml/qqml.h>

QmlSingletoneTypeRegistratorWrapper::QmlSingletoneTypeRegistratorWrapper(const char *url, const char *uri,
                                                                         int major, int minor,
                                                                         const char *qmlName)
    : m_url(QString::fromUtf8(url), QUrl::TolerantMode)
    , m_uri(QString::fromUtf8(uri))
    , m_major(major)
    , m_minor(minor)
    , m_qmlName(QString::fromUtf8(qmlName))
{ }

void QmlSingletoneTypeRegistratorWrapper::RegisterType()
{
    // Comes after TolerantMode parsing, so a path without a scheme counts as relative and is
    // refused with a warning instead of registered.
    if (m_url.isRelative()) {
        qCWarning(lcApp) << "qmlRegisterSingletonType requires absolute URLs.";
        return;
    }
    const QByteArray uri = m_uri.toLatin1();
    const QByteArray name = m_qmlName.toLatin1();
    qmlRegisterSingletonType(m_url, uri.constData(), m_major, m_minor, name.constData());
}
