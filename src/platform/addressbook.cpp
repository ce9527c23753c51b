/*
 * Keeps an in-memory address book under one mutex and a process-wide factory slot under another.
 * Writers change the list under the lock and emit changed() after releasing it. Lookups compare
 * numbers by their digits only and count every call.
 */
#include "addressbook.h"

namespace Platform {

namespace {

QMutex s_factoryMutex;
AddressBookFactory s_factory;

// Only characters that QChar::isDigit() accepts are kept, so "+7 (916) 123" gives "7916123" while
// "8 916 123" gives "8916123", and the two do not match.
QString comparableNumber(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

} // namespace

void MemoryAddressBook::insert(const AbstractContact &contact)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto copy = AbstractContactPtr::create(contact);
        const auto it =
            std::find_if(m_contacts.begin(), m_contacts.end(),
                         [&](const AbstractContactPtr &listed) { return listed->id == contact.id; });
        // A replaced entry keeps its place in the list; a new one goes to the end.
        if (it != m_contacts.end())
            *it = copy;
        else
            m_contacts.append(copy);
    }
    // Emitted after the lock is released, so a directly connected slot can query the book without
    // locking the non-recursive mutex twice.
    emit changed();
}

void MemoryAddressBook::remove(const QString &id)
{
    qsizetype removed = 0;
    {
        QMutexLocker lock(&m_mutex);
        removed = m_contacts.removeIf([&](const AbstractContactPtr &listed) { return listed->id == id; });
    }
    if (removed > 0)
        emit changed();
}

AbstractContactPtr MemoryAddressBook::contactByNumber(const QString &number, unsigned) const
{
    const QString wanted = comparableNumber(number);
    QMutexLocker lock(&m_mutex);
    // Counted before the empty check, so a number without digits still counts as a query.
    ++m_queryCount;
    if (wanted.isEmpty())
        return {};
    for (const AbstractContactPtr &contact : std::as_const(m_contacts)) {
        for (const AbstractContact::Phone &phone : contact->phones) {
            if (comparableNumber(phone.number) == wanted)
                return contact;
        }
    }
    return {};
}

AbstractContactPtr MemoryAddressBook::contactById(const QString &id, unsigned) const
{
    QMutexLocker lock(&m_mutex);
    ++m_queryCount;
    for (const AbstractContactPtr &contact : std::as_const(m_contacts)) {
        if (contact->id == id)
            return contact;
    }
    return {};
}

int MemoryAddressBook::queryCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queryCount;
}

void setAddressBookFactory(AddressBookFactory factory)
{
    QMutexLocker lock(&s_factoryMutex);
    s_factory = std::move(factory);
}

QSharedPointer<AddressBookBackend> createAddressBook()
{
    {
        QMutexLocker lock(&s_factoryMutex);
        if (s_factory) {
            // The factory runs under the mutex, so it must not call setAddressBookFactory() or
            // createAddressBook(). A null result falls back to an empty book.
            if (QSharedPointer<AddressBookBackend> book = s_factory())
                return book;
        }
    }
    return QSharedPointer<EmptyAddressBook>::create();
}

} // namespace Platform
