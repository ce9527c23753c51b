/*
 * Sets the welcome card from the current account's needShowWelcome, read on a copy taken from the
 * accounts list.
 */
#include "checkwelcomenotification.h"

#include "accountsmodel.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

void IA_CheckWelcomeNotification::execute()
{
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (account)
        service<ProfileNotificationModel>().setNotificationWelcome(account->needShowWelcome());
}

} // namespace Interactor::Action
