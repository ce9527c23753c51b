#include "workerthreadexecutor.h"

#include "sanitizerannotations.h"
#include "workerthreadinbox.h"

#include <QRunnable>

namespace WorkerThread {

Executor::Executor(Inbox &inbox)
    : m_inbox(inbox)
{ }

void Executor::runNext()
{
    // Null once a stop has begun: what still waits is the controller's to delete.
    QRunnable *runnable = m_inbox.take();
    if (!runnable)
        return;
    Sanitizer::takeOver(runnable);
    runnable->run();
    if (runnable->autoDelete())
        delete runnable;
}

} // namespace WorkerThread
