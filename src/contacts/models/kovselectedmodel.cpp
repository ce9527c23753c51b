/*
 * Identity proxy that adds two roles fed from a list of selected row numbers, kept in the order of
 * selection. Toggling and clearing emit dataChanged for the affected rows.
 */
#include "kovselectedmodel.h"

#include <algorithm>

KovSelectedModel::KovSelectedModel(QObject *parent)
    : QIdentityProxyModel(parent)
{ }

QHash<int, QByteArray> KovSelectedModel::roleNames() const
{
    QHash<int, QByteArray> roles = sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
    roles.insert(SelectedRole, QByteArrayLiteral("selected"));
    roles.insert(SelectedOrderRole, QByteArrayLiteral("selected_order"));
    return roles;
}

QVariant KovSelectedModel::data(const QModelIndex &index, int role) const
{
    if (role == SelectedRole)
        return index.isValid() && m_selected.contains(index.row());
    if (role == SelectedOrderRole)
        return index.isValid() ? qint64(m_selected.indexOf(index.row())) : qint64(-1);
    return QIdentityProxyModel::data(index, role);
}

void KovSelectedModel::switchSelectionByIndex(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // removeOne returns false when the row was not selected, so one call either adds or removes
    // the row.
    if (!m_selected.removeOne(row))
        m_selected.append(row);
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {SelectedRole, SelectedOrderRole});
}

void KovSelectedModel::unselectAll()
{
    if (m_selected.isEmpty())
        return;
    const auto [lowest, highest] = std::minmax_element(m_selected.cbegin(), m_selected.cend());
    const int first = *lowest;
    // Clamped to the rows the source still has, since stored row numbers do not follow removals.
    // Example: selected {7, 2, 5} with 6 rows gives rows 2..5.
    const int last = std::min(*highest, rowCount() - 1);
    m_selected.clear();
    // When every selected row lies beyond the last row, there is nothing to announce.
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, 0), {SelectedRole, SelectedOrderRole});
}

QList<int> KovSelectedModel::selectedIndices() const
{
    return m_selected;
}
