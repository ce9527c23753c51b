/*
 * Reads the accounts model's current item and emits exactly one of three signals: empty(),
 * currentAccount(), or the statuses variant chosen by the constructor flag.
 */
#include "requestcurrentaccount.h"

#include "accountsmodel.h"

using Account = Model::Accounts::Base;

namespace Interactor::Action {

IA_RequestCurrentAccount::IA_RequestCurrentAccount(bool withStatuses)
    : m_withStatuses(withStatuses)
{ }

void IA_RequestCurrentAccount::execute()
{
    const Model::Accounts::AccountConstPtr_t account = service<AccountsModel>().currentItem();
    // An id of -1 marks an account never stored, and only check-register and demo accounts pass
    // with it.
    if (!account
        || (account->id() == -1 && account->kind() != Account::CHECK_REGISTER
            && account->kind() != Account::DEMO)) {
        emit empty();
        return;
    }
    if (!m_withStatuses) {
        emit currentAccount(account);
        return;
    }
    const AccountController &controller = service<AccountController>();
    emit currentAccountWithStatuses(account, controller.customerStatus(), controller.phoneNumberState());
}

} // namespace Interactor::Action
