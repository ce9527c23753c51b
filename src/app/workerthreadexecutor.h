#pragma once

#include <QObject>

class QRunnable;

// The two halves of a worker thread's queue: the scheduler lives beside the
// controller and only says that a runnable waits in the inbox; the executor
// lives in the worker thread and runs the runnables, one per notice.
namespace WorkerThread {

class Inbox;

class Scheduler : public QObject
{
    Q_OBJECT

signals:
    void runnableWaiting();
};

class Executor : public QObject
{
    Q_OBJECT

public:
    explicit Executor(Inbox &inbox);

public slots:
    void runNext();

private:
    Inbox &m_inbox;
};

} // namespace WorkerThread
