#include "delayedcaller.h"

DelayedCallerBase::DelayedCallerBase(int interval, Platform::PauseSeam seam)
    : m_interval(interval)
    , m_seam(std::move(seam))
{ }

DelayedCallerBase::~DelayedCallerBase() = default;

void DelayedCallerBase::restart()
{
    // The callback may hand over again from inside the pause's own end: the
    // old scope goes later, and an end it still delivers is stale.
    const quint64 restart = ++m_restarts;
    if (m_scope)
        m_scope.release()->deleteLater();
    m_scope = std::make_unique<QObject>();
    Platform::startPause(m_seam, m_interval, Qt::CoarseTimer, m_scope.get(), m_scope.get(), [this, restart] {
        if (restart == m_restarts)
            invoke();
    });
}
