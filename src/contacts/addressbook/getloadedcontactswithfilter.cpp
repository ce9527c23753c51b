/*
 * Loads a batch of up to count contacts from the storage, keeps those the predicate accepts, and
 * emits them.
 */
#include "getloadedcontactswithfilter.h"

namespace Interactor::Action::Platform {

IA_GetLoadedContactsWithFilter::IA_GetLoadedContactsWithFilter(ContactPredicate predicate, int count)
    : m_predicate(std::move(predicate))
    , m_count(count)
{
    Q_ASSERT(m_predicate);
}

void IA_GetLoadedContactsWithFilter::run(Utility::PlatformContactsStorage &storage)
{
    const Model::Contacts::ContactConstPtrList_t loaded = storage.fetchContacts(m_count);
    Model::Contacts::ContactConstPtrList_t accepted;
    for (const Model::Contacts::ContactConstPtr_t &contact : loaded) {
        if (m_predicate(contact))
            accepted.append(contact);
    }
    // The more-flag follows the loaded batch, not the kept one: if all 20 loaded contacts are
    // rejected, an empty list arrives with true, and paging goes on.
    emit contactsLoaded(accepted, !loaded.isEmpty());
}

} // namespace Interactor::Action::Platform
