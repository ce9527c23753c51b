#pragma once

#include "contactbase.h"

// What the contact commands share: the private copies they work on, and
// storing a list of them inside the caller's transaction.
namespace ContactCopies {

// A clone of every non-null contact, in order; the clones have no parent.
Model::Contacts::ContactPtrList_t of(const Model::Contacts::ContactPtrList_t &contacts);

// Stores every contact for the account; stops at the first one refused and
// answers false, so that the caller rolls back.
bool storeAll(const Model::Contacts::ContactPtrList_t &contacts, int accountId);

} // namespace ContactCopies
