#pragma once

#include "searchmodelbase.h"

// The contacts of a list that are no colleagues' workplaces; with a search
// text, one word of the display text must begin with the whole text.
class PrivateContactsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit PrivateContactsModel(const QString &searchText, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
