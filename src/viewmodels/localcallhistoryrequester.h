#pragma once

#include "actionbase.h"

#include <QAbstractItemModel>

namespace Interactor::Action {

// Hands the local call history of the current account (newest first) to a
// screen. The list belongs to the facade's history manager and lives in the
// GUI thread; the receiver reads it and never deletes it.
class IA_LocalCallHistoryRequester : public InteractorBase
{
    Q_OBJECT

public:
    IA_LocalCallHistoryRequester() = default;

Q_SIGNALS:
    void resultModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
