#pragma once

#include "searchmodelbase.h"

// The colleagues' workplaces that are fully set up (creation at 100 percent),
// with the search text anywhere in the display text.
class ReadyToUseKovContactsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit ReadyToUseKovContactsModel(const QString &searchText, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
