// Makes QReadWriteLock visible to ThreadSanitizer.
//
// Qt is not built with the sanitizer, so the sanitizer cannot see that a
// QReadWriteLock orders the accesses it guards and reports every model read on
// one thread and change on another as a race. Linked into sanitizer builds of
// the tests only, these definitions take the place of Qt's lock functions for
// the whole process (the test program exports them), call Qt's own through the
// next definition of the symbol, and tell the sanitizer that taking the lock
// acquires and releasing it releases.

#include <QReadWriteLock>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);

namespace {

template<typename Function> Function qtFunction(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
        std::fprintf(stderr, "qreadwritelockannotations: %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

using Lock = void (*)(QReadWriteLock *);
using TryLock = bool (*)(QReadWriteLock *);
using TryLockFor = bool (*)(QReadWriteLock *, int);

} // namespace

void QReadWriteLock::lockForRead()
{
    static const Lock qt = qtFunction<Lock>("_ZN14QReadWriteLock11lockForReadEv");
    qt(this);
    __tsan_acquire(this);
}

bool QReadWriteLock::tryLockForRead()
{
    static const TryLock qt = qtFunction<TryLock>("_ZN14QReadWriteLock14tryLockForReadEv");
    const bool locked = qt(this);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    static const TryLockFor qt = qtFunction<TryLockFor>("_ZN14QReadWriteLock14tryLockForReadEi");
    const bool locked = qt(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QReadWriteLock::lockForWrite()
{
    static const Lock qt = qtFunction<Lock>("_ZN14QReadWriteLock12lockForWriteEv");
    qt(this);
    __tsan_acquire(this);
}

bool QReadWriteLock::tryLockForWrite()
{
    static const TryLock qt = qtFunction<TryLock>("_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool locked = qt(this);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    static const TryLockFor qt = qtFunction<TryLockFor>("_ZN14QReadWriteLock15tryLockForWriteEi");
    const bool locked = qt(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QReadWriteLock::unlock()
{
    static const Lock qt = qtFunction<Lock>("_ZN14QReadWriteLock6unlockEv");
    __tsan_release(this);
    qt(this);
}
