#pragma once

// Running work on the interactor's worker thread from a test, through the
// real owner and queue.

#include "actionbase.h"
#include "interactor.h"
#include "interactorowner.h"
#include "inworkerthreadexecutor.h"

#include <QObject>
#include <QPointer>
#include <QTest>

#include <functional>

namespace InteractorTesting {

// Does something to the facade on its thread, as the facade's own start or
// services would.
class FacadeAction : public Interactor::Action::InteractorBase
{
public:
    explicit FacadeAction(std::function<void(Interactor::Interactor &)> function)
        : m_function(std::move(function))
    { }

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override { m_function(*interactor); }

private:
    std::function<void(Interactor::Interactor &)> m_function;
};

inline Interactor::Owner *owner()
{
    return Interactor::Owner::instance();
}

// Runs function on the worker thread and waits until it has.
inline void onWorkerThread(std::function<void()> function)
{
    auto *executor = new Interactor::Action::IA_InWorkerThreadExecutor(std::move(function));
    QObject receiver;
    bool done = false;
    QObject::connect(executor, &Interactor::Action::IA_InWorkerThreadExecutor::executed, &receiver,
                     [&done] { done = true; });
    owner()->inqueueAction(executor);
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
}

inline void onFacade(std::function<void(Interactor::Interactor &)> function)
{
    auto *action = new FacadeAction(std::move(function));
    QObject receiver;
    bool done = false;
    QObject::connect(action, &Interactor::Action::InteractorBase::actionFinished, &receiver,
                     [&done] { done = true; });
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
}

// Waits until everything queued so far has run and its reports have arrived.
inline void drainQueue()
{
    onWorkerThread([] {});
}

} // namespace InteractorTesting
