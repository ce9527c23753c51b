#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// The next page of the whole address book; canFetchMore is true while the page is not empty.
class IA_GetMoreContacts : public AddressBookActionBase
{
    Q_OBJECT

public:
    explicit IA_GetMoreContacts(int count);

Q_SIGNALS:
    void contactsLoaded(Model::Contacts::ContactConstPtrList_t contacts, bool canFetchMore);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const int m_count;
};

} // namespace Interactor::Action::Platform
