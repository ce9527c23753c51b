/*
 * Gathers every number that may stand for a name in the call history. Three sources are read one
 * after another: workplaces in the company list, the current account, then the address book. Each
 * appends to a single list, which found() emits once at the end, without sorting or removing
 * repeats.
 */
#include "findnumbersbyname.h"

#include "accountsmodel.h"
#include "contactlookup.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "phonenumberformatterregexp.h"
#include "platformcontactsstorage.h"

namespace Interactor::Action {

namespace {

// The form the call history stores numbers in.
QString historyForm(const QString &number)
{
    // Every "+" is removed from the formatter's dial form; a dial form of "+74951230103" becomes
    // "74951230103".
    return PhoneNumberFormatterRegexp(number).dialNumber.remove(u'+');
}

} // namespace

IA_FindNumbersByName::IA_FindNumbersByName(QString name)
    : m_name(std::move(name))
{ }

void IA_FindNumbersByName::execute()
{
    QStringList numbers;
    // An empty text is contained in every name, so it answers at once with an empty list.
    if (m_name.isEmpty()) {
        emit found(numbers);
        return;
    }
    // Lower-cased once, and each name is lower-cased too, so contains() ignores case.
    const QString wanted = m_name.toLower();

    const Model::Contacts::ContactPtrList_t workplaces = ContactLookup::contactsWhere(
        service<ContactsModel_ref_union>(), [&wanted](const Model::Contacts::Base &contact) {
            return contact.kind() == Model::Contacts::Kinds::Workplace
                && contact.fullName().toLower().contains(wanted);
        });
    for (const Model::Contacts::ContactPtr_t &contact : workplaces) {
        for (const QString &number : contact->numbers())
            numbers.append(historyForm(number));
        // The main number is appended as stored, without historyForm.
        if (const QString main = contact->mainNumber(); !main.isEmpty())
            numbers.append(main);
        const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(contact.data());
        if (workplace && !workplace->sipId().isEmpty())
            numbers.append(historyForm(workplace->sipId()));
    }

    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (account && account->name().toLower().contains(wanted)) {
        // Login and extension are appended as stored, with no emptiness check.
        numbers.append(account->sipLogin());
        numbers.append(account->extensionNumber());
    }

    const Platform::ContactsConstSptr book =
        service<Utility::PlatformContactsStorage>().getContactsByName(m_name);
    for (const Platform::ContactConstSptr &contact : book) {
        // Null entries from the address book are skipped.
        if (!contact)
            continue;
        for (const Platform::AbstractContact::Phone &phone : contact->phones()) {
            QString number = historyForm(phone.first);
            numbers.append(number);
            // With "84951230103", the list gets that number, then "74951230103"; a number without
            // a leading 8 is appended twice unchanged.
            if (number.startsWith(u'8'))
                number[0] = u'7';
            numbers.append(number);
        }
    }
    emit found(numbers);
}

} // namespace Interactor::Action
