#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace Utility::RoleSeparation {

// Which roles may perform which actions: read from the "features" member of
// a table, each action naming the roles allowed.
class Table
{
public:
    explicit Table(const QJsonObject &object);

    bool isActionGranted(const QString &action, const QString &role) const;

private:
    QHash<QString, QSet<QString>> m_roles;
};

// The process-wide table of ":/other/roles.json", built on the first call.
// Not guarded: the first call must not run in two threads at once.
class TableFactory
{
public:
    static Table *instance();
};

} // namespace Utility::RoleSeparation
