#pragma once

#include "contactbase.h"

#include <QString>

#include <functional>

class ContactsModel_ref_union;
namespace Interactor {
class Interactor;
}

// Lookups the contact actions share.
namespace Interactor::Action::ContactLookup {

// The facade's contact of the number (the company list, then the address
// book). A blank text names no number: it finds nothing, where the number
// comparison would match the first contact with an empty number.
Model::Contacts::ContactConstPtr_t byNumberText(Interactor &facade, const QString &text);

// A record that stands for a contact: not null and not a placeholder.
bool isContact(const Model::Contacts::ContactConstPtr_t &contact);

// A copy of contact, made on this thread and moved to thread (this one when
// null); the caller owns it.
Model::Contacts::Base *copyFor(const Model::Contacts::Base &contact, QThread *thread);

using Condition = std::function<bool(const Model::Contacts::Base &contact)>;

// The company list's contacts that meet condition, in list order.
Model::Contacts::ContactPtrList_t contactsWhere(const ContactsModel_ref_union &contacts,
                                                const Condition &condition);
// The first of them; null when none.
Model::Contacts::ContactPtr_t firstContactWhere(const ContactsModel_ref_union &contacts,
                                                const Condition &condition);

} // namespace Interactor::Action::ContactLookup
