/*
 * Looks up a number in the address book after normalising it, and answers with contactFound() or
 * contactNotFound().
 */
#include "findcontactbynumber.h"

#include "phonenumberformatterregexp.h"

namespace Interactor::Action::Platform {

IA_FindContactByNumber::IA_FindContactByNumber(const QString &number)
    : m_number(number)
{ }

void IA_FindContactByNumber::run(Utility::PlatformContactsStorage &storage)
{
    // The lookup uses the formatter's dial form, not the text as given, so different writings of
    // one number reach the same contact.
    const QString normalised = PhoneNumberFormatterRegexp(m_number).dialNumber;
    if (const Model::Contacts::ContactConstPtr_t contact =
            storage.getModelContactByNumber(normalised, true, Utility::PlatformContactsStorage::kAllFields))
        emit contactFound(contact);
    else
        emit contactNotFound();
}

} // namespace Interactor::Action::Platform
