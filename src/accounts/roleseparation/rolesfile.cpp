/*
 * Reads a JSON resource into an object, logging each problem rather than failing on it.
 */
#include "rolesfile.h"

#include "accountslog.h"

#include <QFile>
#include <QJsonDocument>

namespace Utility::RoleSeparation {

QJsonObject readRolesFile(const QString &path, const char *reader)
{
    qCDebug(lcAccounts).noquote() << "reading roles from resources";
    QFile file(path);
    // No early return: reading a file that did not open gives empty data, which fails to parse and
    // ends in an empty object.
    if (!file.open(QIODevice::ReadOnly))
        qCWarning(lcAccounts).noquote() << reader << "Can't read json roles file";
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        qCWarning(lcAccounts).noquote()
            << reader << "Can't parse json roles file with error [" << parseError.errorString() << "]";
    // A document whose top level is an array also gives an empty object.
    return document.object();
}

} // namespace Utility::RoleSeparation
