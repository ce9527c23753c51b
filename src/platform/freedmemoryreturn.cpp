#include "freedmemoryreturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

FreedMemoryReturn::FreedMemoryReturn(std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &FreedMemoryReturn::returnFreedMemory);
}

void FreedMemoryReturn::schedule()
{
    m_timer.start();
}

void FreedMemoryReturn::returnFreedMemory()
{
#if defined(__GLIBC__)
    // Walks every arena, not only the calling thread's; takes a few
    // milliseconds at most, once per burst.
    malloc_trim(0);
#endif
    Q_EMIT returned();
}
