#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// An enumerator over the address-book contacts whose names match the text;
// null when the address book cannot enumerate.
class IA_EnumerateByName : public AddressBookActionBase
{
    Q_OBJECT

public:
    explicit IA_EnumerateByName(const QString &name);

Q_SIGNALS:
    void searchCompleted(::Platform::ContactEnumeratorPtr contacts);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const QString m_name;
};

} // namespace Interactor::Action::Platform
