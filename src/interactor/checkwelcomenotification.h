#pragma once

#include "accessoractionbase.h"

class AccountsModel;
class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the welcome card while the current account has not dismissed it, and
// takes it away once it has. Nothing changes while no account is current.
class IA_CheckWelcomeNotification : public MultipleAccessorActionBase<ProfileNotificationModel, AccountsModel>
{
public:
    IA_CheckWelcomeNotification() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action
