#include "coreiterationwait.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

bool iterateCoreUntil(const std::function<void()> &iterate, const std::function<bool()> &done,
                      std::chrono::milliseconds limit)
{
    constexpr auto step = std::chrono::milliseconds(10);
    const QDeadlineTimer deadline(limit);
    iterate();
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The library offers no blocking wait on its sockets; a short pause
        // between non-blocking iterations keeps this bounded wait cheap.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(step.count(), deadline.remainingTime())));
        iterate();
    }
    return true;
}
