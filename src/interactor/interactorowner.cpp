#include "interactorowner.h"

#include "accessor.h"
#include "actionbase.h"
#include "interactorfactory.h"
#include "interactorlog.h"
#include "queue.h"
#include "singleton.h"
#include "workerthreadcontroller.h"

#include <QDeadlineTimer>

namespace Interactor {

struct OwnerDeleter
{
    static Owner *create() { return new Owner; }
    static void destroy(Owner *owner) { delete owner; }
};

using OwnerHolder = Singleton::Standard<Owner, OwnerDeleter>;

Owner *Owner::instance()
{
    return OwnerHolder::instance();
}

bool Owner::exists()
{
    return OwnerHolder::exists();
}

Owner::Owner()
    : m_controller(new WorkerThread::Controller(false, this))
    , m_accessorFactory(std::make_unique<AccessorFactory>())
    , m_queue(std::make_unique<Queue>())
{
    connect(
        m_queue.get(), &Queue::needToExecute, m_queue.get(),
        [controller = m_controller](Action::Base *action) { controller->execute(action); },
        Qt::DirectConnection);
    // The facade is posted before the first batch: both answer the same
    // started(), in this order.
    connect(
        m_controller, &WorkerThread::Controller::started, m_controller,
        [this] { Factory::createInThread(m_controller, m_accessorFactory.get()); }, Qt::DirectConnection);
    connect(m_controller, &WorkerThread::Controller::started, m_queue.get(), &Queue::executorStarted);
    connect(m_controller, &WorkerThread::Controller::finished, m_queue.get(), &Queue::executorFinished);
    connect(m_controller, &WorkerThread::Controller::started, this, &Owner::workerThreadStarted);
    connect(m_controller, &WorkerThread::Controller::finished, this, &Owner::workerThreadFinished);
    m_controller->start();
}

Owner::~Owner()
{
    if (m_controller->stop(QDeadlineTimer(std::chrono::seconds(5)))) {
        m_queue.reset();
        m_accessorFactory.reset();
        return;
    }
    // A worker thread that is still busy cannot be destroyed, nor anything it
    // can still reach: its controller, the queue its batch reports to and the
    // accessor factory the facade's creator registers with. The process is
    // ending, so they are left to the operating system with the thread.
    qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "the worker thread is still busy; left running";
    m_controller->setParent(nullptr);
    m_controller->disconnect(this);
    Q_UNUSED(m_queue.release());
    Q_UNUSED(m_accessorFactory.release());
}

bool Owner::stopWorkerThread(std::chrono::milliseconds timeout)
{
    qCDebug(lcInteractor).noquote() << Q_FUNC_INFO << "stopping the worker thread";
    return m_controller->stop(QDeadlineTimer(timeout));
}

void Owner::inqueueAction(Action::InteractorBase *action)
{
    action->setAccessor(m_accessorFactory->create());
    m_queue->inqueueAction(action);
}

void Owner::inqueueAction(Action::Base *action)
{
    m_queue->inqueueAction(action);
}

void Owner::emergencyStop()
{
    m_controller->stop();
}

} // namespace Interactor
