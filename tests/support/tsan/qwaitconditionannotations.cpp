// Makes QWaitCondition's waits on a QMutex visible to ThreadSanitizer.
//
// QMutex is inline and annotated in our own sanitizer-built code, but
// QWaitCondition::wait() releases and retakes the mutex inside Qt, which is
// not built with the sanitizer. Unannotated, the sanitizer believes the
// waiting thread still holds the mutex and reports the thread that takes it
// meanwhile (the database thread signalling its start, for one) as a double
// lock. These definitions take the place of Qt's for the whole process, call
// Qt's own through the next definition of the symbol, and tell the sanitizer
// that the wait unlocks and relocks the mutex and that a wake orders what came
// before it.

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
extern "C" void __tsan_mutex_pre_lock(void *address, unsigned flags);
extern "C" void __tsan_mutex_post_lock(void *address, unsigned flags, int recursion);
extern "C" int __tsan_mutex_pre_unlock(void *address, unsigned flags);
extern "C" void __tsan_mutex_post_unlock(void *address, unsigned flags);

namespace {

template<typename Function> Function qtFunction(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
        std::fprintf(stderr, "qwaitconditionannotations: %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

using WaitUntil = bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer);
using WaitFor = bool (*)(QWaitCondition *, QMutex *, unsigned long);
using Wake = void (*)(QWaitCondition *);

void unlockedForWait(QMutex *mutex)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
}

void relockedAfterWait(QWaitCondition *condition, QMutex *mutex)
{
    __tsan_mutex_pre_lock(mutex, 0);
    __tsan_mutex_post_lock(mutex, 0, 0);
    __tsan_acquire(condition);
}

} // namespace

bool QWaitCondition::wait(QMutex *lockedMutex, QDeadlineTimer deadline)
{
    static const WaitUntil qt = qtFunction<WaitUntil>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    unlockedForWait(lockedMutex);
    const bool woken = qt(this, lockedMutex, deadline);
    relockedAfterWait(this, lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QMutex *lockedMutex, unsigned long time)
{
    static const WaitFor qt = qtFunction<WaitFor>("_ZN14QWaitCondition4waitEP6QMutexm");
    unlockedForWait(lockedMutex);
    const bool woken = qt(this, lockedMutex, time);
    relockedAfterWait(this, lockedMutex);
    return woken;
}

void QWaitCondition::wakeOne()
{
    static const Wake qt = qtFunction<Wake>("_ZN14QWaitCondition7wakeOneEv");
    __tsan_release(this);
    qt(this);
}

void QWaitCondition::wakeAll()
{
    static const Wake qt = qtFunction<Wake>("_ZN14QWaitCondition7wakeAllEv");
    __tsan_release(this);
    qt(this);
}
