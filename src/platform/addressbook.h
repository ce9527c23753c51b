#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

// One entry of the desktop's address book, as the address book gives it.
// Texts the address book does not hold are empty.
struct AbstractContact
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
    // Base64 image data: the full picture first, then the thumbnail.
    QString picture;
    QString thumbnailPicture;
};

using AbstractContactPtr = QSharedPointer<const AbstractContact>;

// The source behind the address-book queries. Implementations answer from
// any thread; changed() is emitted whenever the content changes.
class AddressBookBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The first contact holding the number, or null. fields selects the
    // contact fields to fetch; the meaning of each bit is the back end's.
    virtual AbstractContactPtr contactByNumber(const QString &number, unsigned fields) const = 0;
    virtual AbstractContactPtr contactById(const QString &id, unsigned fields) const = 0;

Q_SIGNALS:
    void changed();
};

// The address book of this desktop: none is reachable, so it holds nothing
// and never changes.
class EmptyAddressBook : public AddressBookBackend
{
    Q_OBJECT

public:
    using AddressBookBackend::AddressBookBackend;

    AbstractContactPtr contactByNumber(const QString &, unsigned) const override { return {}; }
    AbstractContactPtr contactById(const QString &, unsigned) const override { return {}; }
};

// An address book kept in memory: the stand-in for tests and local runs.
// Numbers match when their digits are the same.
class MemoryAddressBook : public AddressBookBackend
{
    Q_OBJECT

public:
    using AddressBookBackend::AddressBookBackend;

    // Adds the contact, or replaces the one with the same id; then changed().
    void insert(const AbstractContact &contact);
    // Then changed(), when there was one.
    void remove(const QString &id);

    AbstractContactPtr contactByNumber(const QString &number, unsigned fields) const override;
    AbstractContactPtr contactById(const QString &id, unsigned fields) const override;

    // How often the book was asked, lookups of both kinds together.
    int queryCount() const;

private:
    mutable QMutex m_mutex;
    QList<AbstractContactPtr> m_contacts;
    mutable int m_queryCount = 0;
};

// The address book every query and change hook of the process uses: the
// installed factory's, else an empty one. Tests install a memory book; an
// empty factory restores the desktop's own.
using AddressBookFactory = std::function<QSharedPointer<AddressBookBackend>()>;
void setAddressBookFactory(AddressBookFactory factory);
QSharedPointer<AddressBookBackend> createAddressBook();

} // namespace Platform
