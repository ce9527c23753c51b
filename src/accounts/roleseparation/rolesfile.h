#pragma once

#include <QJsonObject>
#include <QString>

namespace Utility::RoleSeparation {

// The object of a compiled-in roles file; empty, after a warning naming
// reader, when the file cannot be read or is no JSON.
QJsonObject readRolesFile(const QString &path, const char *reader);

} // namespace Utility::RoleSeparation
