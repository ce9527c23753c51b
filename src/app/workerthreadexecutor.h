#pragma once

#include <QObject>

class QRunnable;

// The two halves of a worker thread's queue: the scheduler lives beside the
// controller and only carries runnables as a signal; the executor lives in the
// worker thread and runs them.
namespace WorkerThread {

class Scheduler : public QObject
{
    Q_OBJECT

signals:
    void execute(QRunnable *runnable);
};

class Executor : public QObject
{
    Q_OBJECT

public slots:
    void execute(QRunnable *runnable);
};

} // namespace WorkerThread
