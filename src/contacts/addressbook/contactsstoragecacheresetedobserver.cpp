/*
 * Subscribes the callback to the storage's cacheReseted signal through connectToContext, using the
 * context given at construction. Nothing is emitted when run itself; calls come only from later
 * resets.
 */
#include "contactsstoragecacheresetedobserver.h"

namespace Interactor::Action::Platform {

IA_ContactsStorageCacheResetedObserver::IA_ContactsStorageCacheResetedObserver(QObject *context,
                                                                               Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_ContactsStorageCacheResetedObserver::run(Utility::PlatformContactsStorage &storage)
{
    connectToContext(&storage, &Utility::PlatformContactsStorage::cacheReseted, m_callback);
}

} // namespace Interactor::Action::Platform
