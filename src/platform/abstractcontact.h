#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace Platform {

// One entry of the platform's address book, read-only. A text the entry does
// not hold is absent. Which fields an entry carries depends on the field mask
// of the query that returned it.
class AbstractContact
{
public:
    // A number text and its label ("mobile", "work").
    using Phone = std::pair<QString, QString>;

    virtual ~AbstractContact() = default;

    virtual QString id() const = 0;
    virtual std::optional<QString> firstName() const = 0;
    virtual std::optional<QString> patronymic() const = 0;
    virtual std::optional<QString> lastName() const = 0;
    virtual std::optional<QString> company() const = 0;
    virtual std::optional<QString> jobTitle() const = 0;
    virtual QList<Phone> phones() const = 0;
    virtual int phonesCount() const = 0;
    virtual Phone phoneAt(int index) const = 0;
    virtual int emailsCount() const = 0;
    virtual std::optional<QString> emailAt(int index) const = 0;
    // Base64 image data: a thumbnail-sized picture and the full picture.
    virtual std::optional<QString> secondPicture() const = 0;
    virtual std::optional<QString> firstPicture() const = 0;
};

using ContactConstSptr = QSharedPointer<const AbstractContact>;
using ContactsConstSptr = QList<ContactConstSptr>;

// A cursor over the entries of one result set.
class ContactEnumerator
{
public:
    virtual ~ContactEnumerator() = default;
    // The next entry; null at the end.
    virtual ContactConstSptr next() = 0;
};

// Shared between the address-book cache and the actions that page through it.
using ContactEnumeratorPtr = std::shared_ptr<ContactEnumerator>;

} // namespace Platform

Q_DECLARE_METATYPE(Platform::ContactConstSptr)
Q_DECLARE_METATYPE(Platform::ContactsConstSptr)
Q_DECLARE_METATYPE(Platform::ContactEnumeratorPtr)
