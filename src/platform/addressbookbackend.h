#pragma once

#include "abstractcontact.h"

#include <QSharedPointer>

#include <functional>
#include <memory>

namespace Platform {

// What a platform gives behind Platform::ContactsRequestor. Each query takes
// the search text and a field mask whose bits the platform defines.
class ContactsRequestorImpl
{
public:
    virtual ~ContactsRequestorImpl() = default;

    virtual ContactConstSptr requestContactById(const QString &id, unsigned int fields) = 0;
    virtual ContactConstSptr requestFirstContactByNumber(const QString &number, unsigned int fields) = 0;
    virtual ContactsConstSptr requestContactsByNumber(const QString &number, unsigned int fields) = 0;
    virtual ContactsConstSptr requestContactsByName(const QString &name, unsigned int fields) = 0;
    // Null when the platform cannot enumerate. A null name enumerates all.
    virtual std::unique_ptr<ContactEnumerator> enumerateByNumber(const QString &number,
                                                                 unsigned int fields) = 0;
    virtual std::unique_ptr<ContactEnumerator> enumerateByName(const QString &name, unsigned int fields) = 0;
};

// What a platform gives behind Platform::ContactsChangedHook: a change source
// that calls the given callable for every change of the address book. It
// stops calling when stopped or destroyed, and never calls it concurrently
// with itself.
class ContactsChangedHookImpl
{
public:
    virtual ~ContactsChangedHookImpl() = default;

    virtual void start(std::function<void()> onChange) = 0;
    virtual void stop() = 0;
};

// A platform's address book: makes the implementations behind the facades.
class AddressBookBackend
{
public:
    virtual ~AddressBookBackend() = default;

    virtual std::unique_ptr<ContactsRequestorImpl> createRequestorImpl() = 0;
    virtual std::unique_ptr<ContactsChangedHookImpl> createChangedHookImpl() = 0;
};

// The address book behind every facade the process makes from now on: the
// installed factory's; none when no factory is installed, as on this desktop,
// where no address book is reachable. Tests install an in-memory book; an
// empty factory restores the desktop's.
using AddressBookFactory = std::function<QSharedPointer<AddressBookBackend>()>;
void setAddressBookFactory(AddressBookFactory factory);
QSharedPointer<AddressBookBackend> createAddressBook();

} // namespace Platform
