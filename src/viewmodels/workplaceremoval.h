#pragma once

#include "contactidentity.h"

#include <QtGlobal>

#include <optional>

namespace ViewModel {

// What the contacts screen and the contact card share when an administrator
// removes a colleague's workplace.
namespace WorkplaceRemoval {

// The workplace's id as the web API knows it (a positive 64-bit number);
// none for another kind of contact, and none for an id that is not a number,
// which no workplace has: it is refused here instead of being sent as 0.
std::optional<qint64> workplaceId(const Model::Contacts::Identity &identity);

// The text shown when an id cannot be a workplace's, and when the web API
// refused the removal for a reason the user cannot act on (the action reports
// it in English only), in the language in force.
QString invalidIdText();

} // namespace WorkplaceRemoval

} // namespace ViewModel
