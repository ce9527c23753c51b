/*
 * Lets each filter or ordering rule be passed in as a function instead of a subclass. The two
 * shorter constructors delegate to the full one with the other rule left empty. The overrides fall
 * back on QSortFilterProxyModel's own behaviour wherever a rule is empty.
 */
#include "sortfilterproxymodelbycondition.h"

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 FilterCondition filter, QObject *parent)
    : SortFilterProxyModelByCondition(source, std::move(filter), LessThanCondition(), parent)
{ }

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 LessThanCondition lessThan, QObject *parent)
    : SortFilterProxyModelByCondition(source, FilterCondition(), std::move(lessThan), parent)
{ }

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 FilterCondition filter,
                                                                 LessThanCondition lessThan, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_filter(std::move(filter))
    , m_lessThan(std::move(lessThan))
{
    if (source)
        setSourceModel(source);
}

SortFilterProxyModelByCondition::~SortFilterProxyModelByCondition() = default;

bool SortFilterProxyModelByCondition::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With no filter rule, the base filter decides, using its own filter settings.
    if (!m_filter)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    return m_filter(sourceModel()->index(sourceRow, 0));
}

bool SortFilterProxyModelByCondition::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A given comparison replaces the base one entirely, so the proxy's sort role plays no part in
    // it.
    if (m_lessThan)
        return m_lessThan(left, right);
    return QSortFilterProxyModel::lessThan(left, right);
}
