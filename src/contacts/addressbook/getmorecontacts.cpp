/*
 * Reads the next page of count contacts from the storage, unfiltered, and reports it; an empty
 * page ends paging.
 */
#include "getmorecontacts.h"

namespace Interactor::Action::Platform {

IA_GetMoreContacts::IA_GetMoreContacts(int count)
    : m_count(count)
{ }

void IA_GetMoreContacts::run(Utility::PlatformContactsStorage &storage)
{
    const Model::Contacts::ContactConstPtrList_t contacts = storage.fetchMoreContacts(m_count);
    emit contactsLoaded(contacts, !contacts.isEmpty());
}

} // namespace Interactor::Action::Platform
