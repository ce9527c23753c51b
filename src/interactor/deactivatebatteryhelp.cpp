/*
 * Marks, on a copy of the current account, that the battery guide was shown, and removes the
 * battery-help card only when that edit happened.
 */
#include "deactivatebatteryhelp.h"

#include "accountsmodel.h"
#include "currentaccountedit.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

void IA_DeactivateBatteryHelp::execute()
{
    if (!editCurrentAccount(service<AccountsModel>(), service<EditAccount::Method>(),
                            [](Model::Accounts::Base &account) { account.setIsBatteryHelpShown(true); }))
        return;
    service<ProfileNotificationModel>().setNotificationBatteryHelp(false);
}

} // namespace Interactor::Action
