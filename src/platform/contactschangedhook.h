#pragma once

#include "addressbook.h"

#include <QObject>
#include <QTimer>

namespace Platform {

// Tells when the address book changed. A burst of changes (a sync that
// touches hundreds of entries) is announced once, after it has been quiet for
// the debounce interval.
class ContactsChangedHook : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDebounceMs = 3000;

    explicit ContactsChangedHook(QObject *parent = nullptr);

    // Begins watching; a second call changes nothing.
    void start();
    bool isStarted() const { return m_started; }

Q_SIGNALS:
    void contactsChanged();

private:
    QSharedPointer<AddressBookBackend> m_book;
    QTimer m_debounce;
    bool m_started = false;
};

} // namespace Platform
