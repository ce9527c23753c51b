/*
 * Looks up the facade's previous connected account and emits the login and password that
 * AccountCredentials picks for it.
 */
#include "requestpreviousconnectedaccount.h"

#include "accountcredentials.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_RequestPreviousConnectedAccount::runWithInteractor(QPointer<Interactor> &interactor)
{
    const Model::Accounts::AccountConstPtr_t account = interactor->getPreviousConnectedAccount();
    // A null account or an id of -1 emits nothing, so the caller gets no signal at all.
    if (!account || account->id() == -1)
        return;
    const AccountCredentials::LoginPassword credentials = AccountCredentials::loginPassword(*account);
    emit previousConnectedAccount(credentials.login, credentials.password);
}

} // namespace Interactor::Action
