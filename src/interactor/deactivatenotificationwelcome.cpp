/*
 * Clears the welcome flag on a copy of the current account through the account editor, then hides
 * the welcome card; with no current account both steps are skipped.
 */
#include "deactivatenotificationwelcome.h"

#include "accountsmodel.h"
#include "currentaccountedit.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

void IA_DeactivateNotificationWelcome::execute()
{
    if (!editCurrentAccount(service<AccountsModel>(), service<EditAccount::Method>(),
                            [](Model::Accounts::Base &account) { account.setShowWelcome(false); }))
        return;
    service<ProfileNotificationModel>().setNotificationWelcome(false);
}

} // namespace Interactor::Action
