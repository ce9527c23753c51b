#pragma once

// Happens-before annotations for ThreadSanitizer builds. Qt is not built with
// the sanitizer, so synchronisation that happens inside Qt (queued calls,
// semaphores) is invisible to it; where our own code relies on such a hand-over
// it says so with a release on one side and an acquire on the other. Without
// the sanitizer the calls compile to nothing.

#if defined(__SANITIZE_THREAD__)
#define ZEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZEL_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZEL_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace ThreadSanitizer {

inline void acquire([[maybe_unused]] const void *address)
{
#ifdef ZEL_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(address));
#endif
}

inline void release([[maybe_unused]] const void *address)
{
#ifdef ZEL_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(address));
#endif
}

} // namespace ThreadSanitizer
