#pragma once

#include "addressbookbackend.h"

#include <QEnableSharedFromThis>
#include <QMutex>
#include <QObject>
#include <QStringList>

namespace Platform {

// The fields of one entry of a MemoryAddressBook; empty texts are absent.
struct AddressBookEntry
{
    struct Phone
    {
        QString number;
        QString label;
    };

    QString id;
    QString firstName;
    QString lastName;
    QString patronymic;
    QString company;
    QString jobTitle;
    QList<Phone> phones;
    QStringList emails;
    // Base64 image data: the full picture, then the thumbnail.
    QString picture;
    QString thumbnailPicture;
};

// An address book kept in memory: the stand-in for tests and local runs.
// Numbers match when their digits are the same; names match when every word
// of the text begins a given name, patronymic or family name, ignoring case
// (a null or blank text matches every entry). Enumerations walk a snapshot
// in insertion order. Safe from any thread.
//
// Make it with QSharedPointer::create(): the facades' implementations keep it
// alive through a shared pointer.
class MemoryAddressBook : public QObject,
                          public AddressBookBackend,
                          public QEnableSharedFromThis<MemoryAddressBook>
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Adds the entry, or replaces the one with the same id; then changed().
    void insert(const AddressBookEntry &entry);
    // Then changed(), when there was one.
    void remove(const QString &id);

    ContactConstSptr contactById(const QString &id) const;
    ContactConstSptr firstContactByNumber(const QString &number) const;
    ContactsConstSptr contactsByNumber(const QString &number) const;
    ContactsConstSptr contactsByName(const QString &name) const;

    // How often the book was asked, every query and enumeration together.
    int queryCount() const;
    // The field mask of the latest query.
    unsigned int lastFieldMask() const;

    std::unique_ptr<ContactsRequestorImpl> createRequestorImpl() override;
    std::unique_ptr<ContactsChangedHookImpl> createChangedHookImpl() override;

Q_SIGNALS:
    void changed();

private:
    friend class MemoryRequestorImpl;
    void countQuery(unsigned int fields) const;

    mutable QMutex m_mutex;
    ContactsConstSptr m_contacts;
    mutable int m_queryCount = 0;
    mutable unsigned int m_lastFieldMask = 0;
};

} // namespace Platform
