/*
 * Holds the process-wide address-book factory behind a mutex.
 */
#include "addressbookbackend.h"

#include <QMutex>

namespace Platform {

namespace {
QMutex s_addressBookFactoryMutex;
AddressBookFactory s_addressBookFactory;
} // namespace

void setAddressBookFactory(AddressBookFactory factory)
{
    QMutexLocker lock(&s_addressBookFactoryMutex);
    s_addressBookFactory = std::move(factory);
}

QSharedPointer<AddressBookBackend> createAddressBook()
{
    QMutexLocker lock(&s_addressBookFactoryMutex);
    // Null without a factory. The factory runs under the lock, so it must not call these
    // functions.
    return s_addressBookFactory ? s_addressBookFactory() : QSharedPointer<AddressBookBackend>();
}

} // namespace Platform
