/*
 * Emits the storage's next batch of up to count contacts. The more-flag is true whenever the batch
 * is non-empty, so only an empty batch tells the receiver that paging has ended.
 */
#include "getloadedcontacts.h"

namespace Interactor::Action::Platform {

IA_GetLoadedContacts::IA_GetLoadedContacts(int count)
    : m_count(count)
{ }

void IA_GetLoadedContacts::run(Utility::PlatformContactsStorage &storage)
{
    const Model::Contacts::ContactConstPtrList_t contacts = storage.fetchContacts(m_count);
    emit contactsLoaded(contacts, !contacts.isEmpty());
}

} // namespace Interactor::Action::Platform
