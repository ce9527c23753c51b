/*
 * Builds a lookup from action names to allowed role names out of a roles file, and offers one
 * shared table read from resources.
 */
#include "table.h"

#include "rolesfile.h"

#include <QJsonArray>

#include <memory>

namespace Utility::RoleSeparation {

Table::Table(const QJsonObject &object)
{
    const QJsonObject features = object.value(QLatin1String("features")).toObject();
    for (auto it = features.begin(); it != features.end(); ++it) {
        // Each feature's value is taken as an array of role names. Entries that are not strings
        // are skipped, and a feature with no string entries gets no entry at all.
        const QJsonArray roles = it.value().toArray();
        for (const QJsonValue &role : roles) {
            if (role.isString())
                m_roles[it.key()].insert(role.toString());
        }
    }
}

bool Table::isActionGranted(const QString &action, const QString &role) const
{
    const auto it = m_roles.constFind(action);
    // An action missing from the table is denied for every role.
    return it != m_roles.constEnd() && it->contains(role);
}

Table *TableFactory::instance()
{
    // Function-local static: built on the first call and kept until the program exits.
    static const std::unique_ptr<Table> table =
        std::make_unique<Table>(readRolesFile(QStringLiteral(":/other/roles.json"), Q_FUNC_INFO));
    return table.get();
}

} // namespace Utility::RoleSeparation
