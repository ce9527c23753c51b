#pragma once

#include "threadsanitizer.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

// Runs work on Qt's global thread pool and hands its result to done() in the
// calling thread's event loop. The result travels through a future, whose
// lock the thread sanitizer sees; the start of the task goes through the
// pool's own queue, which it does not see, so that hand-over is annotated.
// done() runs even when its user is gone by then: it must check.
template<typename Result, typename Work, typename Done> void runOnGlobalPool(Work &&work, Done &&done)
{
    // One address for every hand-over: the task must not read its own
    // captures before it has acquired.
    static const char handOver = 0;

    auto promise = std::make_shared<QPromise<Result>>();
    auto *watcher = new QFutureWatcher<Result>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, done = std::forward<Done>(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(promise->future());
    std::function<void()> task = [promise, work = std::forward<Work>(work)]() mutable {
        ThreadSanitizer::acquire(&handOver);
        promise->start();
        promise->addResult(work());
        promise->finish();
    };
    ThreadSanitizer::release(&handOver);
    QThreadPool::globalInstance()->start(std::move(task));
}
