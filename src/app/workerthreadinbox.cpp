/*
 * Keeps, under one mutex, the runnables waiting for a worker thread and a state that is Open only
 * from a run's open() until its close; put() and take() work only while Open, and takeAll()
 * empties the queue in any state.
 */
#include "workerthreadinbox.h"

#include <utility>

namespace WorkerThread {

void Inbox::prepare()
{
    QMutexLocker locker(&m_mutex);
    ++m_run;
    m_state = State::Prepared;
}

quint64 Inbox::open()
{
    QMutexLocker locker(&m_mutex);
    if (m_state == State::Prepared)
        m_state = State::Open;
    return m_run;
}

void Inbox::close()
{
    QMutexLocker locker(&m_mutex);
    m_state = State::Closed;
}

void Inbox::closeRun(quint64 run)
{
    QMutexLocker locker(&m_mutex);
    // E.g. run 1 ends on its own after start has prepared run 2: closeRun(1) finds m_run at 2 and
    // leaves run 2 Prepared.
    if (run == m_run)
        m_state = State::Closed;
}

bool Inbox::isOpen() const
{
    QMutexLocker locker(&m_mutex);
    return m_state == State::Open;
}

std::deque<QRunnable *> Inbox::takeAll()
{
    QMutexLocker locker(&m_mutex);
    return std::exchange(m_runnables, {});
}

bool Inbox::put(QRunnable *runnable)
{
    QMutexLocker locker(&m_mutex);
    if (m_state != State::Open)
        return false;
    m_runnables.push_back(runnable);
    return true;
}

QRunnable *Inbox::take()
{
    QMutexLocker locker(&m_mutex);
    if (m_state != State::Open || m_runnables.empty())
        return nullptr;
    QRunnable *runnable = m_runnables.front();
    m_runnables.pop_front();
    return runnable;
}

} // namespace WorkerThread
