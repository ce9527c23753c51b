/*
 * Helpers the contact actions share: number lookup through the facade, a test for real contacts,
 * thread-aware cloning and predicate scans of the company list.
 */
#include "contactlookup.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"
#include "phonenumberstring.h"

#include <QThread>

namespace Interactor::Action::ContactLookup {

Model::Contacts::ContactConstPtr_t byNumberText(Interactor &facade, const QString &text)
{
    // Whitespace-only text counts as blank, so "  " returns null before any PhoneNumberString is
    // built.
    if (text.trimmed().isEmpty())
        return {};
    return facade.contactByNumber(PhoneNumberString(text));
}

bool isContact(const Model::Contacts::ContactConstPtr_t &contact)
{
    // Both a null pointer and a record reporting empty() are rejected.
    return contact && !contact->empty();
}

Model::Contacts::Base *copyFor(const Model::Contacts::Base &contact, QThread *thread)
{
    Model::Contacts::Base *copy = contact.clone();
    // The clone is made on this thread, so it can be moved from here; a null or current thread
    // leaves it where it is.
    if (thread && thread != QThread::currentThread())
        copy->moveToThread(thread);
    return copy;
}

Model::Contacts::ContactPtrList_t contactsWhere(const ContactsModel_ref_union &contacts,
                                                const Condition &condition)
{
    Model::Contacts::ContactPtrList_t found;
    // Null entries are skipped; matches come in member order, then in each member's list order.
    for (const ContactsModel_ref *member : contacts.contactsModels()) {
        for (const Model::Contacts::ContactPtr_t &contact : member->contacts()) {
            if (contact && condition(*contact))
                found.append(contact);
        }
    }
    return found;
}

Model::Contacts::ContactPtr_t firstContactWhere(const ContactsModel_ref_union &contacts,
                                                const Condition &condition)
{
    for (const ContactsModel_ref *member : contacts.contactsModels()) {
        for (const Model::Contacts::ContactPtr_t &contact : member->contacts()) {
            if (contact && condition(*contact))
                return contact;
        }
    }
    return {};
}

} // namespace Interactor::Action::ContactLookup
