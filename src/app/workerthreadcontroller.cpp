#include "workerthreadcontroller.h"

#include "applog.h"
#include "sanitizerannotations.h"
#include "workerthreadexecutor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRunnable>
#include <QThread>
#include <QTimer>

namespace WorkerThread {

Controller::Controller(bool startNow, QObject *parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>())
    , m_scheduler(std::make_unique<Scheduler>())
{
    // Runnables travel through a queued connection.
    qRegisterMetaType<QRunnable *>();

    // A controller built before the application object is stopped only by
    // its owner: there is no aboutToQuit to follow yet.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, qOverload<>(&Controller::stop));

    QThread *thread = m_thread.get();
    Scheduler *scheduler = m_scheduler.get();
    // Runs inside the new thread, so the executor belongs to it; a new
    // executor is made for every run of the thread.
    connect(
        thread, &QThread::started, thread,
        [thread, scheduler] {
            auto *executor = new Executor;
            executor->moveToThread(thread);
            connect(thread, &QThread::finished, executor, &QObject::deleteLater);
            connect(scheduler, &Scheduler::execute, executor, &Executor::execute, Qt::QueuedConnection);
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
}

void Controller::start()
{
    if (m_thread && !m_thread->isRunning())
        m_thread->start(QThread::InheritPriority);
}

void Controller::stop()
{
    stop(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool Controller::stop(QDeadlineTimer deadline)
{
    if (!m_thread)
        return true;
    m_thread->quit();
    const bool ended = isApplicationThread() ? waitServingEvents(deadline) : m_thread->wait(deadline);
    if (!ended)
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "worker thread did not end in time";
    return ended;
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
    if (auto *object = dynamic_cast<QObject *>(runnable))
        object->moveToThread(m_thread.get());
    Sanitizer::handOver(runnable);
    emit m_scheduler->execute(runnable);
}

} // namespace WorkerThread
