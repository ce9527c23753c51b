#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// Gives the pages the allocator holds free back to the system a moment after
// a burst of work has ended. glibc keeps what the threads of a call (media,
// SIP, the call screen) freed in their arenas, so without this the program
// would hold on to the peak of every call of a working day.
class FreedMemoryReturn : public QObject
{
    Q_OBJECT

public:
    explicit FreedMemoryReturn(std::chrono::milliseconds delay, QObject *parent = nullptr);

    // Bursts that end close together share one return, after the last.
    void schedule();
    bool isScheduled() const { return m_timer.isActive(); }

Q_SIGNALS:
    void returned();

private:
    void returnFreedMemory();

    QTimer m_timer;
};
