#include "interactorowner.h"

#include "interactorlog.h"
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
{
    connect(m_controller, &WorkerThread::Controller::started, this, &Owner::workerThreadStarted);
    connect(m_controller, &WorkerThread::Controller::finished, this, &Owner::workerThreadFinished);
    m_controller->start();
}

Owner::~Owner()
{
    // A worker thread that is still busy cannot be destroyed; the process is
    // ending, so it is left to the operating system rather than waited for.
    if (!m_controller->stop(QDeadlineTimer(std::chrono::seconds(5))))
        m_controller->setParent(nullptr);
}

bool Owner::stopWorkerThread(std::chrono::milliseconds timeout)
{
    qCDebug(lcInteractor).noquote() << Q_FUNC_INFO << "stopping the worker thread";
    return m_controller->stop(QDeadlineTimer(timeout));
}

} // namespace Interactor
