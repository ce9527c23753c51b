#include "currentaccountedit.h"

#include "accountsmodel.h"

namespace Interactor::Action {

void editCurrentAccount(const AccountsModel &accounts, EditAccount::Method &editAccount,
                        const std::function<void(Model::Accounts::Base &)> &change)
{
    // Copied under the list's lock: the record belongs to the list's thread.
    const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
    if (!copy)
        return;
    change(*copy);
    editAccount(copy);
}

} // namespace Interactor::Action
