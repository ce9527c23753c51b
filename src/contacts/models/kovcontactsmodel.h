#pragma once

#include "contactsearchmatching.h"
#include "searchmodelbase.h"

// The colleagues' workplaces of a contact list, searched word by word: each
// word of the search text must begin some word of the display text (each may
// match a different one). The words are those of the text given at
// construction; a later setSearchText() only decides whether the search
// counts as empty, so a new search takes a new instance.
class KovContactsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit KovContactsModel(const QString &searchText, QObject *parent = nullptr);

    QStringList searchWords() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const QList<ContactSearchMatching::SearchWord> m_searchWords;
};
