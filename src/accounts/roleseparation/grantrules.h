#pragma once

#include <QJsonObject>
#include <QString>

namespace Utility::RoleSeparation {

// Whether the grant table lets a user with this role name (empty: none yet)
// and this billing see a feature. A feature the table does not describe is
// denied, and so is one whose rule is empty.
bool isFeatureGranted(const QJsonObject &grantSettings, const QString &feature, const QString &role,
                      const QString &billing);

} // namespace Utility::RoleSeparation
