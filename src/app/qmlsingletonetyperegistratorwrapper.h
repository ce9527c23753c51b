#pragma once

#include "typeregistratoriface.h"

#include <QString>
#include <QUrl>

// Registers a QML file as a singleton type. Only absolute URLs are accepted.
class QmlSingletoneTypeRegistratorWrapper : public TypeRegistratorIface
{
public:
    QmlSingletoneTypeRegistratorWrapper(const char *url, const char *uri, int major, int minor,
                                        const char *qmlName);

    void RegisterType() override;

private:
    QUrl m_url;
    QString m_uri;
    int m_major;
    int m_minor;
    QString m_qmlName;
};
