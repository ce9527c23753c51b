/*
 * Resolves the stored key to at most one contact and answers through the action's own signals.
 * execute() picks the lookup by the variant's type, and each lookup returns the first hit or a
 * null pointer. Identities go to the address book or to the company list by their kind. Texts go
 * through a cascade of passes over the company list, then the address book, then the current
 * account; the first non-null result ends the search. Only the final hit is copied for the result
 * thread.
 */
#include "findcontact.h"

#include "accountsmodel.h"
#include "contactfactory.h"
#include "contactlookup.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "phonenumberstring.h"
#include "platformcontactsstorage.h"

namespace Interactor::Action {

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::Kinds;

IA_FindContact::IA_FindContact(QVariant key, QThread *resultThread)
    : m_key(std::move(key))
    , m_resultThread(resultThread)
{ }

void IA_FindContact::execute()
{
    // Stays null for a null variant or any type other than Identity and QString, which ends in
    // notFound().
    ContactConstPtr_t contact;
    if (m_key.metaType() == QMetaType::fromType<Model::Contacts::Identity>())
        contact = findByIdentity(m_key.value<Model::Contacts::Identity>());
    else if (m_key.metaType() == QMetaType::fromType<QString>())
        contact = findByText(m_key.toString());

    if (!contact) {
        emit notFound();
        return;
    }
    // found() carries the record that ContactLookup::copyFor builds for m_resultThread, not the
    // looked-up pointer itself.
    emit found(ContactConstPtr_t(ContactLookup::copyFor(*contact, m_resultThread)));
}

ContactConstPtr_t IA_FindContact::findByIdentity(const Model::Contacts::Identity &identity)
{
    // The first member of the identity holds the kind: only Kinds::Regular identities are sought
    // in the address book, and every other kind in the company list.
    if (identity.first == quint8(Kinds::Regular))
        return service<Utility::PlatformContactsStorage>().getModelContactByIdentity(identity, true);
    return service<ContactsModel_ref_union>().contactByIdentity(identity);
}

ContactConstPtr_t IA_FindContact::findByText(const QString &text)
{
    // A blank text would match the first workplace without a SIP id.
    if (text.trimmed().isEmpty())
        return {};

    const ContactsModel_ref_union &contacts = service<ContactsModel_ref_union>();
    // First pass: exact string equality with a workplace's SIP or dial id, so an exact id wins
    // over the looser number matches below.
    const ContactConstPtr_t byWorkplaceId =
        ContactLookup::firstContactWhere(contacts, [&text](const Model::Contacts::Base &contact) {
            const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(&contact);
            return workplace && (workplace->sipId() == text || workplace->dialId() == text);
        });
    if (byWorkplaceId)
        return byWorkplaceId;
    // A colleague's call comes from one of the workplace's lines, written as
    // the SIP service pleases ("74951230103", "+7 495 123-01-03"): those are
    // matched as numbers. The extension only as typed: a short number is no
    // suffix of a long one.
    const PhoneNumberString number(text);
    const ContactConstPtr_t byWorkplaceLine =
        ContactLookup::firstContactWhere(contacts, [&number](const Model::Contacts::Base &contact) {
            const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(&contact);
            if (!workplace)
                return false;
            // Empty lines are skipped, so an unset location can never equal the number.
            for (const QString &line : {workplace->sipId(), workplace->locationSip(),
                                        workplace->locationSoftPhone(), workplace->locationFmc()}) {
                if (!line.isEmpty() && number == line)
                    return true;
            }
            return false;
        });
    if (byWorkplaceLine)
        return byWorkplaceLine;
    // Next, any company-list contact that holds the number, compared as PhoneNumberString.
    if (const ContactConstPtr_t byNumber = contacts.contactByNumber(number))
        return byNumber;
    // Next, the address book, queried with the raw text and all fields.
    if (const ContactConstPtr_t inAddressBook =
            service<Utility::PlatformContactsStorage>().getModelContactByNumber(
                text, true, Utility::PlatformContactsStorage::kAllFields))
        return inAddressBook;

    // The user's own line is no listed workplace: named after the account.
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    // Compared as raw text, not as a number, so another writing of the login or extension does not
    // match here.
    if (account && (text == account->sipLogin() || text == account->extensionNumber())) {
        // A fresh workplace record that bears only the account's name; it is not taken from the
        // company list.
        const Model::Contacts::ContactPtr_t own = Model::Contacts::Factory::create(Kinds::Workplace);
        own->setName(account->name());
        return own;
    }
    return {};
}

} // namespace Interactor::Action
