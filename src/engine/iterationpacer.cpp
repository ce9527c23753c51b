/*
 * Picks the core's iteration period: busy while calls or registrations exist or inside the
 * activity window, otherwise idle.
 */
#include "iterationpacer.h"

namespace {

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

IterationPacer::IterationPacer(Clock clock)
{
    setClock(std::move(clock));
}

void IterationPacer::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&steadyNow);
}

void IterationPacer::noteActivity()
{
    m_active = true;
    m_lastActivity = m_clock();
}

std::chrono::milliseconds IterationPacer::period(const Facts &facts) const
{
    if (facts.calls > 0 || facts.registering)
        return busyPeriod;
    // Activity at 1000 ms, asked at 2500 ms, gives 20 ms; asked at 3000 ms, it gives 500 ms.
    if (m_active && m_clock() - m_lastActivity < activityWindow)
        return busyPeriod;
    return idlePeriod;
}
