/*
 * Sets the rated-app flag on a copy of the current account through the account editor; the false
 * answer without an account is ignored.
 */
#include "deactivateratescreen.h"

#include "accountbase.h"
#include "currentaccountedit.h"

namespace Interactor::Action::RateScreen {

void IA_DeactivateRateScreen::execute()
{
    editCurrentAccount(service<AccountsModel>(), service<EditAccount::Method>(),
                       [](Model::Accounts::Base &account) { account.setIsRatedApp(true); });
}

} // namespace Interactor::Action::RateScreen
