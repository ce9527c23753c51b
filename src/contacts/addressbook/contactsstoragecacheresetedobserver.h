#pragma once

#include "addressbookactionbase.h"

namespace Interactor::Action::Platform {

// Subscription to resets of the address-book cache: the callback runs in the
// context's thread at every announced reset, for as long as the context
// lives. Delivers nothing at once.
class IA_ContactsStorageCacheResetedObserver : public AddressBookActionBase
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_ContactsStorageCacheResetedObserver(QObject *context, Callback callback);

protected:
    void run(Utility::PlatformContactsStorage &storage) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action::Platform
