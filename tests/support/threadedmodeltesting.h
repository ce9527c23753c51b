#pragma once

// Helpers for tests of models that threads share (docs/threaded-models.md).

#include <QAbstractItemModel>
#include <QEventLoop>
#include <QList>
#include <QReadWriteLock>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

// True when a thread holds the lock for writing: another thread cannot even
// read then. Valid only where no other thread contends for the lock.
inline bool heldForWriting(QReadWriteLock *lock)
{
    bool readable = false;
    std::thread probe([&] {
        readable = lock->tryLockForRead();
        if (readable)
            lock->unlock();
    });
    probe.join();
    return !readable;
}

// Connects to every notification of a model and records whether one was
// emitted while the given lock was held for writing.
class LockedNotificationProbe : public QObject
{
public:
    LockedNotificationProbe(QAbstractItemModel *model, QList<QReadWriteLock *> locks)
        : m_locks(std::move(locks))
    {
        const auto check = [this] {
            ++notifications;
            for (QReadWriteLock *lock : std::as_const(m_locks))
                if (heldForWriting(lock))
                    ++underLock;
        };
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, check);
        connect(model, &QAbstractItemModel::rowsInserted, this, check);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, check);
        connect(model, &QAbstractItemModel::rowsRemoved, this, check);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, check);
        connect(model, &QAbstractItemModel::rowsMoved, this, check);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, check);
        connect(model, &QAbstractItemModel::modelReset, this, check);
        connect(model, &QAbstractItemModel::dataChanged, this, check);
    }

    int notifications = 0;
    int underLock = 0;

private:
    QList<QReadWriteLock *> m_locks;
};

// A plain thread for writers and readers of a test. Plain rather than QThread:
// ThreadSanitizer sees its start and join, where it cannot see into QThread's
// own synchronisation. Waiting for it runs the calling thread's event loop, so
// that the blocking queued changes it asks for can run.
class WorkerThread
{
public:
    explicit WorkerThread(std::function<void()> work)
        : m_thread([this, work = std::move(work)] {
            work();
            m_done = true;
        })
    { }

    ~WorkerThread()
    {
        waitInEventLoop(30000);
        m_thread.join();
    }

    // Runs an event loop, which serves the thread's queued calls at once,
    // until the thread is done or the time is up.
    bool waitInEventLoop(int timeoutMs)
    {
        if (m_done)
            return true;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (m_done)
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return m_done;
    }

private:
    std::atomic<bool> m_done {false};
    std::thread m_thread;
};
