#include "addressbookbackend.h"

#include <QMutex>

namespace Platform {

namespace {
QMutex s_factoryMutex;
AddressBookFactory s_factory;
} // namespace

void setAddressBookFactory(AddressBookFactory factory)
{
    QMutexLocker lock(&s_factoryMutex);
    s_factory = std::move(factory);
}

QSharedPointer<AddressBookBackend> createAddressBook()
{
    QMutexLocker lock(&s_factoryMutex);
    return s_factory ? s_factory() : QSharedPointer<AddressBookBackend>();
}

} // namespace Platform
