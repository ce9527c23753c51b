#pragma once

#include "growingpause.h"

#include <QObject>
#include <QTimer>

#include <functional>

class NetApiBase;

// Asks again for something that failed: after a pause that grows with
// every failure in a row, or at once when the network comes back, and at
// most maxRetries times in a row, so that a server that keeps failing is
// not asked for as long as the program runs. One retry waits at a time (a
// new one replaces it); a success brings the pause and the count back to
// the start. Lives on its network client's thread.
class RetryLater : public QObject
{
    Q_OBJECT

public:
    RetryLater(NetApiBase *network, int firstPauseMs, int pauseCapMs, int maxRetries,
               QObject *parent = nullptr);

    // After a failure; returns the pause it waits, or -1 when the retries
    // in a row are used up and nothing waits.
    int schedule(std::function<void()> retry);
    void succeeded() { reset(); }
    // Drops the waiting retry; the pause keeps growing.
    void cancel();
    // Drops the waiting retry and starts the pause and the count over.
    void reset();
    bool isPending() const { return m_timer.isActive(); }

private:
    void run();

    QTimer m_timer;
    GrowingPause m_pause;
    int m_maxRetries;
    std::function<void()> m_retry;
};
