#pragma once

// Driving actions through the real queue and worker thread from a test's
// GUI thread: run code on the worker thread (or against the facade) and wait
// for it, and wait until everything queued so far has run and reported.

#include "actionbase.h"
#include "interactor.h"
#include "interactorowner.h"
#include "inworkerthreadexecutor.h"
#include "jsonrpcapi.h"
#include "tokenkeeper.h"

#include <QObject>
#include <QTest>

#include <functional>

namespace ActionQueueTesting {

constexpr int kTimeoutMs = 10000;

inline Interactor::Owner *owner()
{
    return Interactor::Owner::instance();
}

// Does something to the facade on its thread, as its own services would.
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

// Runs function on the worker thread; true once it has run.
inline bool onWorkerThread(std::function<void()> function)
{
    auto *executor = new Interactor::Action::IA_InWorkerThreadExecutor(std::move(function));
    QObject receiver;
    bool done = false;
    QObject::connect(executor, &Interactor::Action::IA_InWorkerThreadExecutor::executed, &receiver,
                     [&done] { done = true; });
    owner()->inqueueAction(executor);
    return QTest::qWaitFor([&done] { return done; }, kTimeoutMs);
}

// Runs function with the facade on the worker thread; true once it has run.
inline bool onFacade(std::function<void(Interactor::Interactor &)> function)
{
    auto *action = new FacadeAction(std::move(function));
    QObject receiver;
    bool done = false;
    QObject::connect(action, &Interactor::Action::InteractorBase::actionFinished, &receiver,
                     [&done] { done = true; });
    owner()->inqueueAction(action);
    return QTest::qWaitFor([&done] { return done; }, kTimeoutMs);
}

// True once everything queued before has run and the reports it sent to this
// thread have arrived: they were posted from the worker thread before the
// answer of this last run.
inline bool drainQueue()
{
    return onWorkerThread([] {});
}

// Signs the facade's web API client in with the user name and password, on
// the worker thread where it lives; true once its token is active.
inline bool signInFacadeClient(const QString &user, const QString &password)
{
    QObject receiver;
    bool active = false;
    const bool ran = onFacade([&receiver, &active, user, password](Interactor::Interactor &facade) {
        const QPointer<JsonRpcApi::v2::Token::Keeper> keeper = JsonRpcApi::v2::Token::Accessor::authorize(
            &facade.softphoneapiV2(), [user, password] { return std::make_tuple(user, password, false); },
            false);
        QObject::connect(keeper.data(), &JsonRpcApi::v2::Token::Keeper::tokenActive, &receiver,
                         [&active] { active = true; });
    });
    return ran && QTest::qWaitFor([&active] { return active; }, kTimeoutMs);
}

} // namespace ActionQueueTesting
