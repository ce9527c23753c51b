#include "workerthreadexecutor.h"

#include "sanitizerannotations.h"

#include <QRunnable>

namespace WorkerThread {

void Executor::execute(QRunnable *runnable)
{
    Sanitizer::takeOver(runnable);
    runnable->run();
    if (runnable->autoDelete())
        delete runnable;
}

} // namespace WorkerThread
