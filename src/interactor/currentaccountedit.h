#pragma once

#include "interactormethods.h"

#include <functional>

class AccountsModel;

namespace Interactor::Action {

// Changes one field of the current account the way the list expects it: on a
// copy made in this thread, handed to the account editor, which stores it and
// hands it to the list; the action never writes to the listed record, which
// belongs to the list's thread. Does nothing, and answers false, while no
// account is current.
bool editCurrentAccount(const AccountsModel &accounts, EditAccount::Method &editAccount,
                        const std::function<void(Model::Accounts::Base &)> &change);

} // namespace Interactor::Action
