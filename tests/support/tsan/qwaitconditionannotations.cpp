// Makes QWaitCondition's hand-over of its mutex visible to ThreadSanitizer.
//
// QMutex is annotated inline, in the test's own code, but QWaitCondition
// unlocks and locks the mutex again inside Qt, which is not built with the
// sanitizer: the sanitizer then takes the mutex for held throughout the wait
// and reports the waking thread's lock as a double lock. Linked into
// sanitizer builds of the tests only, these definitions take the place of
// Qt's wait functions for the whole process, call Qt's own through the next
// definition of the symbol, and tell the sanitizer about the unlock and lock
// around the wait, and that a wake-up orders what came before it.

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

// Runs a wait of Qt's with the mutex released for the sanitizer meanwhile.
template<typename Wait> bool waitUnlocked(QWaitCondition *condition, QMutex *mutex, Wait wait)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
    const bool woken = wait();
    __tsan_mutex_pre_lock(mutex, 0);
    __tsan_mutex_post_lock(mutex, 0, 0);
    __tsan_acquire(condition);
    return woken;
}

} // namespace

bool QWaitCondition::wait(QMutex *lockedMutex, QDeadlineTimer deadline)
{
    static const WaitUntil qt = qtFunction<WaitUntil>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    return waitUnlocked(this, lockedMutex, [&] { return qt(this, lockedMutex, deadline); });
}

bool QWaitCondition::wait(QMutex *lockedMutex, unsigned long time)
{
    static const WaitFor qt = qtFunction<WaitFor>("_ZN14QWaitCondition4waitEP6QMutexm");
    return waitUnlocked(this, lockedMutex, [&] { return qt(this, lockedMutex, time); });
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
