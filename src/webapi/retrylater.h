#pragma once

#include "growingpause.h"

#include <QObject>
#include <QTimer>

#include <functional>

class NetApiBase;

// Asks again for something that failed: after a pause that grows with
// every failure in a row, or at once when the network comes back. One retry
// waits at a time (a new one replaces it); a success brings the pause back
// to the first one. Lives on its network client's thread.
class RetryLater : public QObject
{
    Q_OBJECT

public:
    RetryLater(NetApiBase *network, int firstPauseMs, int pauseCapMs, QObject *parent = nullptr);

    // After a failure; returns the pause it waits.
    int schedule(std::function<void()> retry);
    void succeeded();
    // Drops the waiting retry; the pause keeps growing.
    void cancel();
    bool isPending() const { return m_timer.isActive(); }

private:
    void run();

    QTimer m_timer;
    GrowingPause m_pause;
    std::function<void()> m_retry;
};
