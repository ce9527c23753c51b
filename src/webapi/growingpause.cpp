/*
 * Computes the growing pauses: each next() returns the stored pause, then doubles it up to the
 * cap.
 */
#include "growingpause.h"

#include <QtGlobal>

#include <algorithm>

GrowingPause::GrowingPause(int firstMs, int capMs)
    : m_firstMs(std::max(0, firstMs))
    , m_capMs(std::max(m_firstMs, capMs))
    , m_nextMs(m_firstMs)
{ }

int GrowingPause::next()
{
    const int pause = m_nextMs;
    ++m_failures;
    // Doubled in 64 bits: a cap near the int range must not wrap.
    m_nextMs = int(std::min<qint64>(qint64(m_capMs), std::max<qint64>(1, qint64(m_nextMs) * 2)));
    return pause;
}

void GrowingPause::reset()
{
    m_nextMs = m_firstMs;
    m_failures = 0;
}

void GrowingPause::setLimits(int firstMs, int capMs)
{
    m_firstMs = std::max(0, firstMs);
    m_capMs = std::max(m_firstMs, capMs);
    reset();
}
