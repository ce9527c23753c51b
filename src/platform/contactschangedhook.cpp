#include "contactschangedhook.h"

#include "platformlog.h"

namespace Platform {

ContactsChangedHook::ContactsChangedHook(QObject *parent)
    : QObject(parent)
    , m_book(createAddressBook())
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &ContactsChangedHook::contactsChanged);
}

void ContactsChangedHook::start()
{
    if (m_started)
        return;
    m_started = true;
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << "watching the address book";
    // The book may change on any thread; the timer restarts in this one.
    connect(m_book.data(), &AddressBookBackend::changed, this, [this] { m_debounce.start(); });
}

} // namespace Platform
