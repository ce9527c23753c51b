#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

class AccountsModel;
class ProfileNotificationModel;

namespace Interactor::Action {

// The user has opened the guide from the welcome card: the current account
// stores that the card is not to come back, also after a restart, and the
// card goes. Without a current account the card stays.
class IA_DeactivateNotificationWelcome
    : public MultipleAccessorActionBase<ProfileNotificationModel, AccountsModel, EditAccount::Method>
{
public:
    IA_DeactivateNotificationWelcome() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action
