#pragma once

#include "searchmodelbase.h"

// The groups of the grouped call history whose newest call was dialled.
class DialedCallsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit DialedCallsModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
