#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

class AccountsModel;

namespace Interactor::Action::RateScreen {

// Records that the current account has rated the application, so the rate
// screen is no longer offered. Without a current account nothing is stored.
class IA_DeactivateRateScreen : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    IA_DeactivateRateScreen() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action::RateScreen
