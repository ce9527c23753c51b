#include "searchmodelbase.h"

SearchModelBase::SearchModelBase(const QString &searchText, QObject *parent)
    : ChainSortFilterProxyModelBase(parent)
    , m_searchText(searchText)
{
    // Reads the member at every call, so a new text needs no new predicate.
    addFilterChain([this](const QModelIndex &sourceIndex) {
        const QString text = sourceIndex.data(Qt::DisplayRole).toString();
        return text.indexOf(m_searchText, 0, Qt::CaseInsensitive) != -1;
    });
}

void SearchModelBase::setSearchText(QString searchText)
{
    if (searchText == m_searchText)
        return;
    m_searchText = std::move(searchText);
    invalidateFilter();
}
