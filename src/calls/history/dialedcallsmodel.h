#pragma once

#include "searchmodelbase.h"

// The groups of the grouped call history whose newest call was dialled,
// newest first: the number pad recalls the first one.
class DialedCallsModel : public SearchModelBase
{
    Q_OBJECT

public:
    explicit DialedCallsModel(QObject *parent = nullptr);

    // The party of the newest such group; empty without one.
    QString lastNumber() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
