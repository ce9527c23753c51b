#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// Up to count contacts with numbers from an enumerator, through the cache;
// canFetchMore turns false when the enumerator ended.
class IA_FetchContacts : public AddressBookActionBase
{
    Q_OBJECT

public:
    IA_FetchContacts(::Platform::ContactEnumeratorPtr enumerator, int count);

Q_SIGNALS:
    void fetchCompleted(Model::Contacts::ContactConstPtrList_t newContacts, bool canFetchMore);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const ::Platform::ContactEnumeratorPtr m_enumerator;
    const int m_count;
};

} // namespace Interactor::Action::Platform
