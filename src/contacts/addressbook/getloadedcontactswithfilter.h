#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// The first page of the whole address book (or everything loaded so far),
// keeping the contacts the predicate accepts; canFetchMore is true when the
// unfiltered page was not empty, so an empty result may still be followed by
// matches.
class IA_GetLoadedContactsWithFilter : public AddressBookActionBase
{
    Q_OBJECT

public:
    // The predicate must be set.
    IA_GetLoadedContactsWithFilter(ContactPredicate predicate, int count);

Q_SIGNALS:
    void contactsLoaded(Model::Contacts::ContactConstPtrList_t contacts, bool canFetchMore);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const ContactPredicate m_predicate;
    const int m_count;
};

} // namespace Interactor::Action::Platform
