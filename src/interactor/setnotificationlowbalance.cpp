/*
 * Takes a copy of the current account from the accounts model and passes the notification model
 * the flag and-ed with the account's administrator check.
 */
#include "setnotificationlowbalance.h"

#include "accountsmodel.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_SetNotificationLowBalance::IA_SetNotificationLowBalance(bool low)
    : m_low(low)
{ }

void IA_SetNotificationLowBalance::execute()
{
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (!account)
        return;
    service<ProfileNotificationModel>().setNotificationLowBalance(
        m_low && account->type() == Model::Accounts::Base::USER_TYPE_ADMIN);
}

} // namespace Interactor::Action
