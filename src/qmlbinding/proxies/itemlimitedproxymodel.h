#pragma once

#include <QSortFilterProxyModel>

// The first rows of a list, up to a limit fixed at construction. Dynamic
// filtering is off: rows the source inserts later are tested by their own
// row numbers and rows already shown stay, so after insertions near the top
// more rows than the limit may show until the proxy is invalidated or the
// source resets.
class ItemLimitedProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    ItemLimitedProxyModel(unsigned int limit, QObject *parent);

    unsigned int limit() const { return m_limit; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const unsigned int m_limit;
};
