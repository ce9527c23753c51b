/*
 * Emits the facade's last-login account, skipping a null pointer or an account whose id is -1.
 */
#include "requestlastaccount.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_RequestLastAccount::runWithInteractor(QPointer<Interactor> &interactor)
{
    const Model::Accounts::AccountConstPtr_t account = interactor->getLastLoginAccount();
    if (account && account->id() != -1)
        emit lastAccount(account);
}

} // namespace Interactor::Action
