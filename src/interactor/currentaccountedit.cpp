#include "currentaccountedit.h"

#include "accountsmodel.h"

namespace Interactor::Action {

bool editCurrentAccount(const AccountsModel &accounts, EditAccount::Method &editAccount,
                        const std::function<void(Model::Accounts::Base &)> &change)
{
    // Copied under the list's lock: the record belongs to the list's thread.
    const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
    if (!copy)
        return false;
    change(*copy);
    editAccount(copy);
    return true;
}

} // namespace Interactor::Action
