#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// The address-book contact of a number in any writing (a DTMF tail is
// ignored), through the cache.
class IA_FindContactByNumber : public AddressBookActionBase
{
    Q_OBJECT

public:
    explicit IA_FindContactByNumber(const QString &number);

Q_SIGNALS:
    void contactFound(Model::Contacts::ContactConstPtr_t contact);
    void contactNotFound();

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    const QString m_number;
};

} // namespace Interactor::Action::Platform
