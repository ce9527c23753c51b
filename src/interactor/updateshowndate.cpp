/*
 * Stamps today's date as the current account's last rate-screen showing, through
 * editCurrentAccount with the accounts model and edit-method services.
 */
#include "updateshowndate.h"

#include "accountbase.h"
#include "currentaccountedit.h"

#include <QDate>

namespace Interactor::Action::RateScreen {

void IA_UpdateShownDate::execute()
{
    editCurrentAccount(
        service<AccountsModel>(), service<EditAccount::Method>(),
        [](Model::Accounts::Base &account) { account.setLastRateShown(QDate::currentDate()); });
}

} // namespace Interactor::Action::RateScreen
