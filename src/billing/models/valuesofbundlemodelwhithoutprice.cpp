/*
 * Hides the source rows whose group name equals ValueOfBundle::PriceGroup and keeps every other
 * row in source order.
 */
#include "valuesofbundlemodelwhithoutprice.h"

#include "valueofbundle.h"
#include "valuesofbundlemodel.h"

ValuesOfBundleModelWhithoutPrice::ValuesOfBundleModelWhithoutPrice(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

bool ValuesOfBundleModelWhithoutPrice::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The group is read through ValuesOfBundleModel's role number, so the source must use those
    // same roles.
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return row.data(ValuesOfBundleModel::roleGroupName).toString()
        != QLatin1String(ValueOfBundle::PriceGroup);
}
