#pragma once

#include "actionbase.h"

class QAbstractItemModel;

namespace Interactor::Action {

// Hands out the facade's accounts list, made empty when there is none yet.
// The list lives in the GUI thread and belongs to the facade.
class IA_RequestAccountsModel : public InteractorBase
{
    Q_OBJECT

public:
    IA_RequestAccountsModel() = default;

Q_SIGNALS:
    void accountsModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
