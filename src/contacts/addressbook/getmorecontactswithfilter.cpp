/*
 * Reads further address-book pages through the storage, keeps the contacts the predicate accepts
 * and emits them with whether another page may follow.
 */
#include "getmorecontactswithfilter.h"

namespace Interactor::Action::Platform {

IA_GetMoreContactsWithFilter::IA_GetMoreContactsWithFilter(ContactPredicate predicate, int count)
    : m_predicate(std::move(predicate))
    , m_count(count)
{
    Q_ASSERT(m_predicate);
}

void IA_GetMoreContactsWithFilter::run(Utility::PlatformContactsStorage &storage)
{
    Model::Contacts::ContactConstPtrList_t accepted;
    // A count below one ends at once with nothing and false, without reading a page.
    if (m_count < 1) {
        emit contactsLoaded(accepted, false);
        return;
    }
    bool lastPageHeldContacts = false;
    // Example with count 20: pages giving 5 and then 18 matches stop at 23; an empty page stops at
    // once.
    do {
        const Model::Contacts::ContactConstPtrList_t page = storage.fetchMoreContacts(m_count);
        lastPageHeldContacts = !page.isEmpty();
        for (const Model::Contacts::ContactConstPtr_t &contact : page) {
            if (m_predicate(contact))
                accepted.append(contact);
        }
    } while (lastPageHeldContacts && accepted.size() < m_count);
    emit contactsLoaded(accepted, lastPageHeldContacts);
}

} // namespace Interactor::Action::Platform
