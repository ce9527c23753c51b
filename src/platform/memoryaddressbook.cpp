/*
 * Keeps an address book in memory behind one mutex. Entries become immutable MemoryContact objects
 * held by shared pointer, replaced by id on insert, and searched by the digits of a number or by
 * name prefixes. Requestors and change hooks hold the book through sharedFromThis, so they keep it
 * alive. Each request bumps a query counter and records its field mask for queryCount and
 * lastFieldMask to read back. Lookups return fresh lists of the shared contacts, so later inserts
 * never alter what was handed out, and changed is emitted after the lock is released.
 */
#include "memoryaddressbook.h"

#include <QPointer>

#include <algorithm>

namespace Platform {

namespace {

// Keeps only digit characters, so "+7 (900) 123-45" gives "790012345".
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// An empty field reads as absent.
std::optional<QString> presentText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

class MemoryContact : public AbstractContact
{
public:
    explicit MemoryContact(AddressBookEntry entry)
        : m_entry(std::move(entry))
    { }

    QString id() const override { return m_entry.id; }
    std::optional<QString> firstName() const override { return presentText(m_entry.firstName); }
    std::optional<QString> patronymic() const override { return presentText(m_entry.patronymic); }
    std::optional<QString> lastName() const override { return presentText(m_entry.lastName); }
    std::optional<QString> company() const override { return presentText(m_entry.company); }
    std::optional<QString> jobTitle() const override { return presentText(m_entry.jobTitle); }
    QList<Phone> phones() const override
    {
        QList<Phone> phones;
        for (const AddressBookEntry::Phone &phone : m_entry.phones)
            phones.append({phone.number, phone.label});
        return phones;
    }
    int phonesCount() const override { return int(m_entry.phones.size()); }
    // An index out of range gives a default Phone, with an empty number and label.
    Phone phoneAt(int index) const override
    {
        const AddressBookEntry::Phone phone = m_entry.phones.value(index);
        return {phone.number, phone.label};
    }
    int emailsCount() const override { return int(m_entry.emails.size()); }
    // An index out of range gives an empty string, and so nullopt.
    std::optional<QString> emailAt(int index) const override { return presentText(m_entry.emails.value(index)); }
    std::optional<QString> secondPicture() const override { return presentText(m_entry.thumbnailPicture); }
    std::optional<QString> firstPicture() const override { return presentText(m_entry.picture); }

    // Compares the digits only, so "8 (900) 1" matches a query of "89001". A query with no digits
    // matches nothing.
    bool hasNumber(const QString &digits) const
    {
        if (digits.isEmpty())
            return false;
        for (const AddressBookEntry::Phone &phone : m_entry.phones) {
            if (digitsOf(phone.number) == digits)
                return true;
        }
        return false;
    }

    bool matchesName(const QString &text) const
    {
        // Words are split on spaces only. Each word must begin one of the three names,
        // case-insensitively, and one name may serve several words. Text with no words matches
        // every contact.
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const QStringList names {m_entry.firstName, m_entry.patronymic, m_entry.lastName};
        for (const QString &word : words) {
            const bool begins = std::any_of(names.cbegin(), names.cend(), [&word](const QString &name) {
                return name.startsWith(word, Qt::CaseInsensitive);
            });
            if (!begins)
                return false;
        }
        return true;
    }

private:
    const AddressBookEntry m_entry;
};

// Only valid because insert() puts nothing but MemoryContact objects into the book.
const MemoryContact &asMemory(const ContactConstSptr &contact)
{
    return static_cast<const MemoryContact &>(*contact);
}

// Walks a snapshot, so a change of the book does not disturb a running
// enumeration.
class SnapshotEnumerator : public ContactEnumerator
{
public:
    explicit SnapshotEnumerator(ContactsConstSptr contacts)
        : m_contacts(std::move(contacts))
    { }

    // Returns null once the snapshot is exhausted.
    ContactConstSptr next() override { return m_next < m_contacts.size() ? m_contacts.at(m_next++) : nullptr; }

private:
    const ContactsConstSptr m_contacts;
    qsizetype m_next = 0;
};

class MemoryHookImpl : public QObject, public ContactsChangedHookImpl
{
public:
    explicit MemoryHookImpl(QSharedPointer<MemoryAddressBook> book)
        : m_book(std::move(book))
    { }

    // The book reports in the thread that changes it; the callable runs in
    // the thread of this object, which the hook made, so never concurrently
    // with itself and never after this object is gone.
    void start(std::function<void()> onChange) override
    {
        // Disconnecting first keeps a repeated start from connecting twice.
        stop();
        connect(m_book.data(), &MemoryAddressBook::changed, this, std::move(onChange));
    }

    // Drops every connection from the book to this hook.
    void stop() override { disconnect(m_book.data(), nullptr, this, nullptr); }

private:
    const QSharedPointer<MemoryAddressBook> m_book;
};

} // namespace

class MemoryRequestorImpl : public ContactsRequestorImpl
{
public:
    explicit MemoryRequestorImpl(QSharedPointer<MemoryAddressBook> book)
        : m_book(std::move(book))
    { }

    ContactConstSptr requestContactById(const QString &id, unsigned int fields) override
    {
        // Counting and searching each take the lock on their own, so another thread may change the
        // book between them.
        m_book->countQuery(fields);
        return m_book->contactById(id);
    }
    ContactConstSptr requestFirstContactByNumber(const QString &number, unsigned int fields) override
    {
        m_book->countQuery(fields);
        return m_book->firstContactByNumber(number);
    }
    ContactsConstSptr requestContactsByNumber(const QString &number, unsigned int fields) override
    {
        m_book->countQuery(fields);
        return m_book->contactsByNumber(number);
    }
    ContactsConstSptr requestContactsByName(const QString &name, unsigned int fields) override
    {
        m_book->countQuery(fields);
        return m_book->contactsByName(name);
    }
    std::unique_ptr<ContactEnumerator> enumerateByNumber(const QString &number, unsigned int fields) override
    {
        m_book->countQuery(fields);
        // The enumerator walks the list found now; later changes to the book do not reach it.
        return std::make_unique<SnapshotEnumerator>(m_book->contactsByNumber(number));
    }
    std::unique_ptr<ContactEnumerator> enumerateByName(const QString &name, unsigned int fields) override
    {
        m_book->countQuery(fields);
        return std::make_unique<SnapshotEnumerator>(m_book->contactsByName(name));
    }

private:
    const QSharedPointer<MemoryAddressBook> m_book;
};

void MemoryAddressBook::insert(const AddressBookEntry &entry)
{
    {
        QMutexLocker lock(&m_mutex);
        // A known id is replaced in place, keeping its position. A new id is appended at the end.
        const auto contact = ContactConstSptr(new MemoryContact(entry));
        const auto listed = std::find_if(m_contacts.begin(), m_contacts.end(), [&](const ContactConstSptr &c) {
            return c->id() == entry.id;
        });
        if (listed != m_contacts.end())
            *listed = contact;
        else
            m_contacts.append(contact);
    }
    // Emitted on every insert, even one identical to the entry it replaces.
    emit changed();
}

void MemoryAddressBook::remove(const QString &id)
{
    qsizetype removed = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Removes every contact with that id. Removing none emits nothing.
        removed = m_contacts.removeIf([&](const ContactConstSptr &contact) { return contact->id() == id; });
    }
    if (removed > 0)
        emit changed();
}

void MemoryAddressBook::countQuery(unsigned int fields) const
{
    QMutexLocker lock(&m_mutex);
    // The counters change inside a const method, so they must be declared mutable.
    ++m_queryCount;
    m_lastFieldMask = fields;
}

ContactConstSptr MemoryAddressBook::contactById(const QString &id) const
{
    QMutexLocker lock(&m_mutex);
    for (const ContactConstSptr &contact : std::as_const(m_contacts)) {
        if (contact->id() == id)
            return contact;
    }
    return {};
}

ContactConstSptr MemoryAddressBook::firstContactByNumber(const QString &number) const
{
    // The first in insertion order. No match gives a null pointer.
    return contactsByNumber(number).value(0);
}

ContactsConstSptr MemoryAddressBook::contactsByNumber(const QString &number) const
{
    // The digits are extracted before taking the lock.
    const QString digits = digitsOf(number);
    ContactsConstSptr found;
    QMutexLocker lock(&m_mutex);
    for (const ContactConstSptr &contact : std::as_const(m_contacts)) {
        if (asMemory(contact).hasNumber(digits))
            found.append(contact);
    }
    return found;
}

ContactsConstSptr MemoryAddressBook::contactsByName(const QString &name) const
{
    ContactsConstSptr found;
    QMutexLocker lock(&m_mutex);
    for (const ContactConstSptr &contact : std::as_const(m_contacts)) {
        if (asMemory(contact).matchesName(name))
            found.append(contact);
    }
    return found;
}

int MemoryAddressBook::queryCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queryCount;
}

unsigned int MemoryAddressBook::lastFieldMask() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastFieldMask;
}

std::unique_ptr<ContactsRequestorImpl> MemoryAddressBook::createRequestorImpl()
{
    // sharedFromThis requires the book to be owned by a QSharedPointer.
    return std::make_unique<MemoryRequestorImpl>(sharedFromThis());
}

std::unique_ptr<ContactsChangedHookImpl> MemoryAddressBook::createChangedHookImpl()
{
    return std::make_unique<MemoryHookImpl>(sharedFromThis());
}

} // namespace Platform
