#include "freedmemoryreturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

FreedMemoryReturn::FreedMemoryReturn(std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
    , m_delay(delay)
{ }

FreedMemoryReturn::~FreedMemoryReturn() = default;

void FreedMemoryReturn::schedule()
{
    m_scheduled = std::make_unique<QObject>();
    Platform::startPause(m_pause, m_delay, Qt::CoarseTimer, m_scheduled.get(), this,
                         [this] { returnFreedMemory(); });
}

void FreedMemoryReturn::returnFreedMemory()
{
    // Its timer is what called: it goes once back in the event loop.
    if (m_scheduled)
        m_scheduled.release()->deleteLater();
#if defined(__GLIBC__)
    // Walks every arena, not only the calling thread's; takes a few
    // milliseconds at most, once per burst.
    malloc_trim(0);
#endif
    Q_EMIT returned();
}
