#include "workerthreadexecutor.h"

#include <QRunnable>

namespace WorkerThread {

void Executor::execute(QRunnable *runnable)
{
    runnable->run();
    if (runnable->autoDelete())
        delete runnable;
}

} // namespace WorkerThread
