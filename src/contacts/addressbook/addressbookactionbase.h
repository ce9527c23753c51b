#pragma once

#include "accessoractionbase.h"
#include "contactbase.h"
#include "platformcontactsstorage.h"

#include <functional>

// Thread contract of the address-book actions: each is built on the caller's
// thread, runs once on the interactor's worker thread with the facade's
// address-book cache, and answers by its own signals, which reach receivers
// in other threads queued. Records leave as shared pointers to constant
// records that the cache never changes.
namespace Interactor::Action::Platform {

using AddressBookActionBase = SingleAccessorActionBase<Utility::PlatformContactsStorage>;
// Decides which address-book contacts a filtered page keeps; runs on the
// worker thread.
using ContactPredicate = std::function<bool(const Model::Contacts::ContactConstPtr_t &contact)>;

} // namespace Interactor::Action::Platform
