#pragma once

#include <QMutex>

#include <atomic>
#include <functional>

// Holder of a lazily created process-wide instance that is released at
// process exit (or earlier, by an explicit release()).
namespace Singleton {

template<typename T> struct DefaultAllocator
{
    static T *create() { return new T; }
    static void destroy(T *instance) { delete instance; }
};

template<typename T, typename Allocator> struct Instantiator
{
    static std::atomic<T *> _instance;
};

template<typename T, typename Allocator> std::atomic<T *> Instantiator<T, Allocator>::_instance {nullptr};

// Calls its release function when static objects are destroyed at exit.
template<typename T, typename Allocator> struct Autoreleased
{
    struct Releaser
    {
        std::function<void()> release;
        ~Releaser()
        {
            if (release)
                release();
        }
    };
    static Releaser releaser;
};

template<typename T, typename Allocator>
typename Autoreleased<T, Allocator>::Releaser Autoreleased<T, Allocator>::releaser;

template<typename T, typename Allocator = DefaultAllocator<T>> class Standard
{
public:
    static T *instance()
    {
        T *existing = Instantiator<T, Allocator>::_instance.load(std::memory_order_acquire);
        if (existing)
            return existing;
        // Two threads may ask for the first time at once; one creates.
        static QMutex creationLock;
        QMutexLocker locker(&creationLock);
        existing = Instantiator<T, Allocator>::_instance.load(std::memory_order_acquire);
        if (existing)
            return existing;
        if (!Autoreleased<T, Allocator>::releaser.release)
            Autoreleased<T, Allocator>::releaser.release = &Standard::release;
        T *created = Allocator::create();
        // Published only once fully constructed.
        Instantiator<T, Allocator>::_instance.store(created, std::memory_order_release);
        return created;
    }

    static void release()
    {
        T *existing = Instantiator<T, Allocator>::_instance.exchange(nullptr, std::memory_order_acq_rel);
        if (existing)
            Allocator::destroy(existing);
    }

    static bool exists() { return Instantiator<T, Allocator>::_instance.load(std::memory_order_acquire); }
};

} // namespace Singleton
