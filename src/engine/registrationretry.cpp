/*
 * Runs the retry callback from a single-shot timer, and the pause before it doubles with each
 * failure up to the longest pause. A success or a cancel restores the first pause.
 */
#include "registrationretry.h"

#include <algorithm>

RegistrationRetry::RegistrationRetry(std::function<void()> retry, QObject *parent)
    : QObject(parent)
    , m_retry(std::move(retry))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_retry)
            m_retry();
    });
}

void RegistrationRetry::setPauses(std::chrono::milliseconds firstPause,
                                  std::chrono::milliseconds longestPause)
{
    // A pause of zero would stay zero when doubled. Example: first 5 s and longest 20 s give
    // pauses of 5, 10, 20, 20 s.
    m_firstPause = std::max(firstPause, std::chrono::milliseconds(1));
    m_longestPause = std::max(longestPause, m_firstPause);
    m_nextPause = m_firstPause;
}

void RegistrationRetry::setLongestPause(std::chrono::milliseconds longestPause)
{
    m_longestPause = std::max(longestPause, m_firstPause);
    m_nextPause = std::min(m_nextPause, m_longestPause);
}

void RegistrationRetry::failed()
{
    // A failure during a pending retry neither restarts the timer nor doubles the pause.
    if (m_timer.isActive())
        return;
    m_timer.start(m_nextPause);
    m_nextPause = std::min(m_nextPause * 2, m_longestPause);
}

void RegistrationRetry::succeeded()
{
    cancel();
}

void RegistrationRetry::cancel()
{
    m_timer.stop();
    m_nextPause = m_firstPause;
}
