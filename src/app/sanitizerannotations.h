#pragma once

// Tells ThreadSanitizer about an ordering it cannot see for itself: Qt is not
// built with the sanitizer, so a hand-over through Qt's event queue (a queued
// signal carrying an object to another thread) looks to it like two threads
// touching the object with nothing in between. Nothing at all in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace Sanitizer {

// Everything this thread did before handing `object` over ...
inline void handOver([[maybe_unused]] const void *object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(object));
#endif
}

// ... comes before everything the receiving thread does after taking it.
inline void takeOver([[maybe_unused]] const void *object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(object));
#endif
}

} // namespace Sanitizer
