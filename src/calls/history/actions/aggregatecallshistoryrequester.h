#pragma once

#include "actionbase.h"

// Complete, so the signal's argument can be queued to the receiver's thread.
#include <QAbstractItemModel>

namespace Interactor::Action {

// Hands over the grouped local calls (AggregateCallsModel). The model belongs to the facade's history
// and lives in the GUI thread: the receiver reads it and never deletes it.
// Asked for before the first sign-in, the history is made empty and filled
// when the account's calls load, so a screen opened early still shows them.
class IA_AggregateCallsHistoryRequester : public InteractorBase
{
    Q_OBJECT

public:
    IA_AggregateCallsHistoryRequester() = default;

Q_SIGNALS:
    void resultModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
