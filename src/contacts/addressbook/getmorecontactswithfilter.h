#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// Pages on through the whole address book, keeping the contacts the predicate
// accepts, until count of them are found or the book ends; so one answer may
// hold up to twice the count less one. canFetchMore is true when the last
// page read was not empty; an empty answer always says false.
class IA_GetMoreContactsWithFilter : public AddressBookActionBase
{
    Q_OBJECT

public:
    // The predicate must be set.
    IA_GetMoreContactsWithFilter(ContactPredicate predicate, int count);

Q_SIGNALS:
    void contactsLoaded(Model::Contacts::ContactConstPtrList_t contacts, bool canFetchMore);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const ContactPredicate m_predicate;
    const int m_count;
};

} // namespace Interactor::Action::Platform
