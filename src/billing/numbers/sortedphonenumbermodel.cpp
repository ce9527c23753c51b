/*
 * Orders phone number rows by status, then by cost text, then by number text. Each of these roles
 * is found by its name in the source model's roleNames when the source is set.
 */
#include "sortedphonenumbermodel.h"

namespace {
// This equals roleStatus of ServicePhoneNumbersModel, the fourth role counted from Qt::UserRole +
// 1.
constexpr int kStatusRole = Qt::UserRole + 4;

int roleNamed(const QHash<int, QByteArray> &roles, const QByteArray &name)
{
    // A name the source lacks gives 0, which is Qt::DisplayRole.
    return roles.key(name, 0);
}
} // namespace

// The owner of the proxy decides its life: the parent is handed on so that
// an owner that forgets it still frees it.
SortedPhoneNumberModel::SortedPhoneNumberModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(kStatusRole);
}

void SortedPhoneNumberModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    QSortFilterProxyModel::setSourceModel(sourceModel);
    // With no source model every role falls back to 0.
    const QHash<int, QByteArray> roles = sourceModel ? sourceModel->roleNames() : QHash<int, QByteArray>();
    m_statusRole = roleNamed(roles, "roleStatus");
    m_costRole = roleNamed(roles, "roleCost");
    m_numberRole = roleNamed(roles, "roleNumber");
    // Descending order combined with the reversed comparisons in lessThan yields ascending rows.
    // Status 0 comes before status 2, and costs compare as text, so "10" sorts before "9".
    sort(0, Qt::DescendingOrder);
}

bool SortedPhoneNumberModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftStatus = left.data(m_statusRole).toInt();
    const int rightStatus = right.data(m_statusRole).toInt();
    if (leftStatus != rightStatus)
        return leftStatus > rightStatus;
    const QString leftCost = left.data(m_costRole).toString();
    const QString rightCost = right.data(m_costRole).toString();
    if (leftCost != rightCost)
        return rightCost < leftCost;
    return right.data(m_numberRole).toString() < left.data(m_numberRole).toString();
}
