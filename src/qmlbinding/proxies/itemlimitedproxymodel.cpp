/*
 * Keeps source rows whose number, read as unsigned, is below the fixed limit; a limit of 0 shows
 * none.
 */
#include "itemlimitedproxymodel.h"

ItemLimitedProxyModel::ItemLimitedProxyModel(unsigned int limit, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_limit(limit)
{
    setDynamicSortFilter(false);
}

bool ItemLimitedProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return static_cast<unsigned int>(sourceRow) < m_limit;
}
