#pragma once

#include <QDeadlineTimer>
#include <QObject>

#include <memory>

class QRunnable;
class QThread;

namespace WorkerThread {

class Inbox;
class Scheduler;

// Owns one thread with a running event loop and puts work on it.
//
// Thread contract: the controller and its scheduler live in the thread that
// built it; runnables wait in an inbox, and a queued notice per runnable has
// the one executor that lives in the worker thread run them, one at a time, in
// the order of execute(). started() and finished() arrive in the controller's
// thread.
//
// Ownership follows QThreadPool: a runnable with auto-delete on is the
// controller's from execute() on and is deleted exactly once: after its run,
// or, when it never runs, at once when refused, else once the thread has
// ended (by the stop that ended it, or the next start). One with auto-delete
// off stays its owner's either way.
class Controller : public QObject
{
    Q_OBJECT

public:
    explicit Controller(bool startNow = false, QObject *parent = nullptr);
    ~Controller() override;

    // Does nothing while the thread runs.
    void start();
    // Nothing handed over runs once a stop has begun; the runnable running
    // then finishes. Quits the thread's event loop and waits for the thread
    // without a limit.
    // In the application's thread the wait serves that thread's events, so a
    // worker waiting on a blocking call into it can finish.
    void stop();
    // As stop(), but waits only until the deadline; true when the thread ended.
    bool stop(QDeadlineTimer deadline);
    bool isRunning() const;

    // Moves a parentless object into the worker thread; with deleteOnFinish
    // the object is deleted when the thread finishes.
    void installObject(QObject *object, bool deleteOnFinish = false) const;
    // Runs the runnable in the worker thread; it must not be null. Runnables
    // handed over before started() or after a stop began are refused: not
    // run, and deleted at once when auto-delete is on.
    void execute(QRunnable *runnable) const;

    QThread *workerThread() const { return m_thread.get(); }

signals:
    void started();
    void finished();

private:
    Q_DISABLE_COPY_MOVE(Controller)

    static bool isApplicationThread();
    bool waitServingEvents(QDeadlineTimer deadline);
    // Puts the runnable in the inbox; false when the worker serves nothing.
    bool handOver(QRunnable *runnable) const;
    // Deletes what a run of the thread that has ended left unrun.
    void discardWaiting();

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<Scheduler> m_scheduler;
    // Shared with the worker thread, which it outlives: the destructor waits
    // for the thread, and an owner that gives up on a busy thread leaves the
    // controller to it.
    std::unique_ptr<Inbox> m_inbox;
};

} // namespace WorkerThread
