/*
 * Serves the value rows of one bundle to views by role. Each row is a shared ValueOfBundle pointer
 * held by the SharedRowsListModel base, and data reads one getter of that object per role. update
 * hands the whole new list to the base's replaceRows, so callers always pass the complete list and
 * never a single row.
 */
#include "valuesofbundlemodel.h"

ValuesOfBundleModel::ValuesOfBundleModel(QObject *parent)
    : SharedRowsListModel(parent)
{ }

int ValuesOfBundleModel::rowCount(const QModelIndex &parent) const
{
    return SharedRowsListModel::rowCount(parent);
}

QVariant ValuesOfBundleModel::data(const QModelIndex &index, int role) const
{
    const ValueOfBundlePtr value = rowAt(index);
    // A null pointer from rowAt yields an invalid QVariant for every role.
    if (!value)
        return {};
    switch (role) {
    case roleName:
        return value->name();
    case roleGroupName:
        return value->groupName();
    case roleValue:
        return value->value();
    case roleUnitName:
        return value->unitName();
    case roleSrcName:
        return value->srcName();
    case roleIsContainsPeriodsFee2:
        return value->isContainsPeriodsFee();
    case rolePeriodsFee2:
        return value->periodsFee();
    default:
        return {};
    }
}

QHash<int, QByteArray> ValuesOfBundleModel::roleNames() const
{
    // These byte names are what views bind to, so renaming one breaks every view that reads that
    // role.
    return {{roleName, "roleName"},
            {roleGroupName, "roleGroupName"},
            {roleValue, "roleValue"},
            {roleUnitName, "roleUnitName"},
            {roleSrcName, "roleSrcName"},
            {roleIsContainsPeriodsFee2, "roleIsContainsPeriodsFee2"},
            {rolePeriodsFee2, "rolePeriodsFee2"}};
}

void ValuesOfBundleModel::update(const QList<ValuesOfBundleModel::ValueOfBundlePtr> &values)
{
    replaceRows(values);
}
