#pragma once

#include "actionbase.h"

// Complete, so the signal's argument can be queued to the receiver's thread.
#include <QAbstractItemModel>

namespace Interactor::Action {

// Hands the profile notification cards to a view model, which shows them
// behind a proxy. The list belongs to the facade: the receiver reads it
// through its item-model interface and never deletes it.
class IA_GetProfileNotificationsModel : public InteractorBase
{
    Q_OBJECT

public:
    IA_GetProfileNotificationsModel() = default;

Q_SIGNALS:
    void resultModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
