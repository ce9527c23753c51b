#pragma once

#include "accountrecord.h"

namespace AccountCopy {

// A private copy of a caller's record for a command to carry to the database
// thread. The copy has no parent: the shared pointer alone owns it.
inline Model::Accounts::AccountPtr_t make(const Model::Accounts::Base &account)
{
    Model::Accounts::AccountPtr_t copy(new Model::Accounts::Base(account));
    copy->setParent(nullptr);
    return copy;
}

} // namespace AccountCopy
