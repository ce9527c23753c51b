#pragma once

#include "chainsortfilterproxymodelbase.h"

// A chain proxy with a search text: its own predicate passes a row whose
// display text (column 0) contains the search text, ignoring case. The text is
// taken as typed: not trimmed, not split, no pattern. An empty text passes
// every row.
//
// Subclasses that override filterAcceptsRow without calling this class's
// replace the chain and the search predicate with a rule of their own, which
// may read searchText().
class SearchModelBase : public ChainSortFilterProxyModelBase
{
    Q_OBJECT

public:
    SearchModelBase(const QString &searchText, QObject *parent);

    const QString &searchText() const { return m_searchText; }

public Q_SLOTS:
    // Refilters when the text differs, letter case included.
    void setSearchText(QString searchText);

private:
    QString m_searchText;
};
