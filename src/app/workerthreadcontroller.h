#pragma once

#include <QDeadlineTimer>
#include <QObject>

#include <memory>

class QRunnable;
class QThread;

namespace WorkerThread {

class Scheduler;

// Owns one thread with a running event loop and puts work on it.
//
// Thread contract: the controller and its scheduler live in the thread that
// built it; runnables travel as queued calls to the one executor that lives in
// the worker thread, so they run one at a time, in the order of execute().
// started() and finished() arrive in the controller's thread.
class Controller : public QObject
{
    Q_OBJECT

public:
    explicit Controller(bool startNow = false, QObject *parent = nullptr);
    ~Controller() override;

    // Does nothing while the thread runs.
    void start();
    // Quits the thread's event loop and waits for the thread without a limit.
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
    // handed over before started() reach no executor and are not run.
    void execute(QRunnable *runnable) const;

    QThread *workerThread() const { return m_thread.get(); }

signals:
    void started();
    void finished();

private:
    Q_DISABLE_COPY_MOVE(Controller)

    static bool isApplicationThread();
    bool waitServingEvents(QDeadlineTimer deadline);

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<Scheduler> m_scheduler;
};

} // namespace WorkerThread
