#pragma once

// Running a function with one of the facade's services on the worker thread,
// where the service lives, from a test's GUI thread.

#include "accessoractionbase.h"
#include "interactorowner.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace ActionQueueTesting {

template<typename T> class WithService : public Interactor::Action::SingleAccessorActionBase<T>
{
public:
    explicit WithService(std::function<void(T &)> function)
        : m_function(std::move(function))
    { }

protected:
    void run(T &service) override { m_function(service); }

private:
    std::function<void(T &)> m_function;
};

// True once the function has run with the service T.
template<typename T> bool onService(std::function<void(T &)> function, int timeoutMs)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    Interactor::Owner::instance()->inqueueAction(
        static_cast<Interactor::Action::InteractorBase *>(new WithService<T>([function, done](T &service) {
            function(service);
            *done = true;
        })));
    return QTest::qWaitFor([done] { return done->load(); }, timeoutMs);
}

} // namespace ActionQueueTesting
