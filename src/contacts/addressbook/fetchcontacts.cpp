/*
 * Pulls contacts from the enumerator one at a time, through the storage, until count of them with
 * numbers are gathered or the enumerator runs dry. The batch goes out in one fetchCompleted
 * signal.
 */
#include "fetchcontacts.h"

#include "contactslog.h"

namespace Interactor::Action::Platform {

IA_FetchContacts::IA_FetchContacts(::Platform::ContactEnumeratorPtr enumerator, int count)
    : m_enumerator(std::move(enumerator))
    , m_count(count)
{ }

void IA_FetchContacts::run(Utility::PlatformContactsStorage &storage)
{
    Model::Contacts::ContactConstPtrList_t contacts;
    bool canFetchMore = true;
    while (contacts.size() < m_count) {
        const Model::Contacts::ContactConstPtr_t contact = storage.nextContact(m_enumerator);
        // A null contact marks the end of the enumerator, so canFetchMore turns false.
        if (!contact) {
            qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "no more contacts";
            canFetchMore = false;
            break;
        }
        const int numbers = int(contact->numbers().size());
        qCDebug(lcContacts).noquote()
            << Q_FUNC_INFO << "fetched contact:" << contact->id() << "numbers count:" << numbers;
        // Contacts without numbers are read but not counted: with count 2 and records A (2
        // numbers), B (0), C (1), the batch is A and C, and canFetchMore stays true.
        if (numbers > 0)
            contacts.append(contact);
    }
    emit fetchCompleted(contacts, canFetchMore);
}

} // namespace Interactor::Action::Platform
