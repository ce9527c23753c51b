#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// The address-book contacts whose names match the text, as records.
class IA_FindContactsByName : public AddressBookActionBase
{
    Q_OBJECT

public:
    explicit IA_FindContactsByName(const QString &name);

Q_SIGNALS:
    void searchCompleted(Model::Contacts::ContactConstPtrList_t contacts);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const QString m_name;
};

} // namespace Interactor::Action::Platform
