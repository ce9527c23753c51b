/*
 * Clones contact lists for the database commands, skipping null entries, and stores a list of
 * contacts for one account, stopping at the first contact that is refused.
 */
#include "contactcopies.h"

#include "databasequeries.h"

namespace ContactCopies {

Model::Contacts::ContactPtrList_t of(const Model::Contacts::ContactPtrList_t &contacts)
{
    Model::Contacts::ContactPtrList_t copies;
    copies.reserve(contacts.size());
    for (const Model::Contacts::ContactPtr_t &contact : contacts) {
        // Null entries are dropped, so the copy list can be shorter than the input.
        if (contact)
            copies.append(Model::Contacts::ContactPtr_t(contact->clone()));
    }
    return copies;
}

bool storeAll(const Model::Contacts::ContactPtrList_t &contacts, int accountId)
{
    const DatabaseQueries queries;
    for (const Model::Contacts::ContactPtr_t &contact : contacts) {
        // A result of 0 counts as a refusal; an empty list stores nothing and answers true.
        if (queries.addContactUnlocked(contact, accountId) == 0)
            return false;
    }
    return true;
}

} // namespace ContactCopies
