#include "workerthreadcontroller.h"

#include "applog.h"
#include "cryptothreadstate.h"
#include "sanitizerannotations.h"
#include "workerthreadexecutor.h"
#include "workerthreadinbox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRunnable>
#include <QThread>
#include <QTimer>

namespace WorkerThread {

namespace {

// A runnable that will never run is deleted when it is the controller's to
// delete; one with auto-delete off stays its owner's.
void discard(QRunnable *runnable)
{
    if (runnable->autoDelete())
        delete runnable;
}

} // namespace

Controller::Controller(bool startNow, QObject *parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>())
    , m_scheduler(std::make_unique<Scheduler>())
    , m_inbox(std::make_unique<Inbox>())
{
    // A controller built before the application object is stopped only by
    // its owner: there is no aboutToQuit to follow yet.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, qOverload<>(&Controller::stop));

    QThread *thread = m_thread.get();
    Scheduler *scheduler = m_scheduler.get();
    Inbox *inbox = m_inbox.get();
    // Runs inside the new thread, so the executor belongs to it; a new
    // executor is made for every run of the thread. The inbox opens only once
    // the executor listens, so no notice of a waiting runnable is lost.
    connect(
        thread, &QThread::started, thread,
        [thread, scheduler, inbox] {
            CryptoThreadState::releaseWhenThreadEnds();
            auto *executor = new Executor(*inbox);
            connect(scheduler, &Scheduler::runnableWaiting, executor, &Executor::runNext,
                    Qt::QueuedConnection);
            const quint64 run = inbox->open();
            // Runs inside the ending thread, after its event loop: nothing more
            // is taken in, whoever ended the thread. A thread that ended on its
            // own may be started again before its end is over (isRunning() is
            // false by then): the inbox the next start prepared is not this
            // run's to close.
            connect(
                thread, &QThread::finished, executor,
                [executor, inbox, run] {
                    inbox->closeRun(run);
                    executor->deleteLater();
                },
                Qt::DirectConnection);
        },
        Qt::DirectConnection);

    connect(thread, &QThread::started, this, &Controller::started);
    connect(thread, &QThread::finished, this, &Controller::finished);

    if (startNow)
        start();
}

Controller::~Controller()
{
    stop();
    m_scheduler.reset();
    m_thread.reset();
    m_inbox.reset();
}

void Controller::start()
{
    if (m_thread && !m_thread->isRunning()) {
        discardWaiting();
        m_inbox->prepare();
        m_thread->start(QThread::InheritPriority);
    }
}

void Controller::stop()
{
    stop(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool Controller::stop(QDeadlineTimer deadline)
{
    if (!m_thread)
        return true;
    m_inbox->close();
    m_thread->quit();
    const bool ended = isApplicationThread() ? waitServingEvents(deadline) : m_thread->wait(deadline);
    if (!ended) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "worker thread did not end in time";
        return false;
    }
    discardWaiting();
    return true;
}

void Controller::discardWaiting()
{
    // Only after the thread has ended: until then the worker may hold a
    // pointer to any of them. Deleted here, not in the worker, so that what
    // they own on this thread goes with them at once, even with no event
    // loop left to delete it later.
    for (QRunnable *runnable : m_inbox->takeAll())
        discard(runnable);
}

bool Controller::isApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool Controller::waitServingEvents(QDeadlineTimer deadline)
{
    // The worker may be handing a change to a model of this thread and be
    // waiting for it to run: a plain wait would hold both threads until the
    // deadline. User input stays queued; it has nothing to do while quitting.
    QEventLoop loop;
    connect(m_thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // finished() is emitted before isRunning() turns false, so an end after
    // this check still reaches the loop.
    if (m_thread->isRunning()) {
        if (!deadline.isForever())
            limit.start(std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return m_thread->wait(deadline);
}

bool Controller::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void Controller::installObject(QObject *object, bool deleteOnFinish) const
{
    if (object->parent()) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "\tCan't install object with no nullptr parent";
        return;
    }
    if (object->thread() != m_thread.get())
        object->moveToThread(m_thread.get());
    if (deleteOnFinish)
        connect(m_thread.get(), &QThread::finished, object, &QObject::deleteLater);
}

void Controller::execute(QRunnable *runnable) const
{
    Q_ASSERT(runnable);
    if (!handOver(runnable)) {
        discard(runnable);
        return;
    }
    emit m_scheduler->runnableWaiting();
}

bool Controller::handOver(QRunnable *runnable) const
{
    // Refused while the worker serves nothing; checked before the move, so
    // that a refused object is deleted on its own thread.
    if (!m_inbox->isOpen())
        return false;
    // Moved before it is in, since the worker may take it at once. A stop may
    // begin in between; the worker then never sees it.
    if (auto *object = dynamic_cast<QObject *>(runnable))
        object->moveToThread(m_thread.get());
    Sanitizer::handOver(runnable);
    return m_inbox->put(runnable);
}

} // namespace WorkerThread
