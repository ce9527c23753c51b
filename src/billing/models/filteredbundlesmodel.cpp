/*
 * Hides bundle rows whose name equals the excluded one; filterAcceptsRow reads the name role
 * itself.
 */
#include "filteredbundlesmodel.h"

#include "bundlesmodel.h"

FilteredBundlesModel::FilteredBundlesModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterRole(BundlesModel::roleName);
}

void FilteredBundlesModel::setExcludeBundleName(const QString &name)
{
    // The reset makes the proxy test every source row again, even when the name is unchanged.
    beginResetModel();
    m_excludeBundleName = name;
    endResetModel();
}

bool FilteredBundlesModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return row.data(BundlesModel::roleName).toString() != m_excludeBundleName;
}
