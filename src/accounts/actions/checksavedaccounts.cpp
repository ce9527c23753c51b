/*
 * Reports whether the accounts list holds at least one top-level row.
 */
#include "checksavedaccounts.h"

#include "accountsmodel.h"

namespace Interactor::Action {

void IA_CheckSavedAccounts::run(AccountsModel &accounts)
{
    emit hasSavedAccounts(accounts.rowCount(QModelIndex()) > 0);
}

} // namespace Interactor::Action
