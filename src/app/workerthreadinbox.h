#pragma once

#include <QMutex>

#include <deque>

class QRunnable;

namespace WorkerThread {

// The runnables handed to a worker thread and not yet run: filled in the
// controller's thread, emptied one at a time in the worker thread. Open only
// while the worker serves them, so that nothing handed over runs once a stop
// has begun, and whatever never ran can be collected to be deleted.
//
// A run of the thread goes: prepare() when it is started, open() once its
// executor listens, close() when a stop begins or closeRun() when the thread
// ends. A close that comes before the open wins, so a stop at the very start
// still keeps everything from running. Each prepare() begins a new run: the
// end of a thread that ended on its own may come after the next start has
// prepared the inbox, and it closes only its own run.
class Inbox
{
public:
    Inbox() = default;
    Q_DISABLE_COPY_MOVE(Inbox)

    void prepare();
    // The run it opened (or found closed by a stop), for its closeRun().
    quint64 open();
    void close();
    void closeRun(quint64 run);
    bool isOpen() const;
    // What was still waiting, in the order it came; the inbox is empty after.
    std::deque<QRunnable *> takeAll();

    // False when closed: the runnable is not taken and stays the caller's.
    bool put(QRunnable *runnable);
    // The oldest waiting runnable, or null when closed or empty.
    QRunnable *take();

private:
    enum class State { Closed, Prepared, Open };

    mutable QMutex m_mutex;
    State m_state = State::Closed;
    quint64 m_run = 0;
    std::deque<QRunnable *> m_runnables;
};

} // namespace WorkerThread
