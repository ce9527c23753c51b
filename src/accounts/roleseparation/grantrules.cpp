/*
 * Judges one feature's rule, taken from the grant table's "features" object, against a role name
 * and a billing.
 */
#include "grantrules.h"

#include "accountslog.h"

#include <QJsonArray>

namespace Utility::RoleSeparation {

namespace {

// Exact, case-sensitive: "Zel" is not "zel".
bool listed(const QJsonValue &list, const QString &name)
{
    // A value that is not an array reads as an empty one, so nothing is listed.
    return list.toArray().contains(QJsonValue(name));
}

} // namespace

bool isFeatureGranted(const QJsonObject &grantSettings, const QString &feature, const QString &role,
                      const QString &billing)
{
    const QJsonObject rule =
        grantSettings.value(QLatin1String("features")).toObject().value(feature).toObject();
    // Also true when the feature is missing or its value is not an object, since toObject() then
    // gives an empty object.
    if (rule.isEmpty()) {
        qCWarning(lcAccounts).noquote()
            << Q_FUNC_INFO << "missing configuration for" << feature << "considering disabled by default";
        return false;
    }
    // A missing "enabled" does not disable the feature; one that is present but not a boolean
    // reads as false.
    if (rule.contains(QLatin1String("enabled")) && !rule.value(QLatin1String("enabled")).toBool(false))
        return false;
    if (rule.contains(QLatin1String("roles"))) {
        // With a roles list, an empty role name (user type not known yet) is denied. Example:
        // roles ["admin"] with role "employee" returns false.
        if (role.isEmpty() || !listed(rule.value(QLatin1String("roles")), role))
            return false;
    }
    // The billings list is checked last and decides alone; a rule with neither list grants the
    // feature to all.
    if (rule.contains(QLatin1String("billings")))
        return listed(rule.value(QLatin1String("billings")), billing);
    return true;
}

} // namespace Utility::RoleSeparation
