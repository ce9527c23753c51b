#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

class AccountsModel;

namespace Interactor::Action::RateScreen {

// Records today as the day the rate screen last opened for the current
// account, which decides when it is offered again. Without a current
// account nothing is stored.
class IA_UpdateShownDate : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    IA_UpdateShownDate() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action::RateScreen
