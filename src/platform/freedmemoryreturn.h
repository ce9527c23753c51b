#pragma once

#include "pauseseam.h"

#include <QObject>

#include <chrono>
#include <memory>

// Gives the pages the allocator holds free back to the system a moment after
// a burst of work has ended. glibc keeps what the threads of a call (media,
// SIP, the call screen) freed in their arenas, so without this the program
// would hold on to the peak of every call of a working day.
class FreedMemoryReturn : public QObject
{
    Q_OBJECT

public:
    explicit FreedMemoryReturn(std::chrono::milliseconds delay, QObject *parent = nullptr);
    ~FreedMemoryReturn() override;

    // How the delay is waited out; empty is a timer (tests end it themselves).
    void setPause(Platform::PauseSeam pause) { m_pause = std::move(pause); }

    // Bursts that end close together share one return, after the last.
    void schedule();
    bool isScheduled() const { return m_scheduled != nullptr; }

Q_SIGNALS:
    void returned();

private:
    void returnFreedMemory();

    std::chrono::milliseconds m_delay;
    Platform::PauseSeam m_pause;
    // Lives while a return is scheduled: a later burst puts a new one in its place.
    std::unique_ptr<QObject> m_scheduled;
};
