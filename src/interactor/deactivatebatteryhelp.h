#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

class AccountsModel;
class ProfileNotificationModel;

namespace Interactor::Action {

// The user has opened the power-settings guide from its card: the current
// account stores that the guide was shown, and the card goes. Without a
// current account the card stays.
class IA_DeactivateBatteryHelp
    : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method, ProfileNotificationModel>
{
    Q_OBJECT

public:
    IA_DeactivateBatteryHelp() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action
