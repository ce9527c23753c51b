#pragma once

#include "searchmodelbase.h"

// The groups of the grouped call history whose newest call was missed.
class MissedCallsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit MissedCallsModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
