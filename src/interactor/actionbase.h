#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QSharedPointer>

namespace Interactor {

class Accessor;
class Interactor;

namespace Action {

// A piece of back-end work: built on the GUI thread with its inputs, handed
// to Interactor::Owner, run once on the interactor's worker thread, and
// reporting through its own signals. Created without a parent: the hand-over
// moves it to the worker thread.
class Base : public QObject, public QRunnable
{
    Q_OBJECT

public:
    // The queue orders one batch by this value, lowest first.
    enum Priority : int {
        StartUpPriority = 0,
        NormalPriority = 2,
    };

    Base();
    explicit Base(Priority priority);

    Priority priority() const { return m_priority; }

private:
    Priority m_priority;
};

// Root of every action that needs the facade. It runs its work only while the
// facade exists and always ends its run with actionFinished().
//
// A run that finds the facade gone ends the action, since nothing will ever
// answer it: its failure signal error() goes out (when it has one, of no
// arguments or with the ConnectionErrors::Type first, the rest left empty),
// and an action that switched its auto-deletion off is deleted later. An
// action with an outcome of its own for that case says so with
// endsWithoutFacadeItself().
class InteractorBase : public Base
{
    Q_OBJECT

public:
    InteractorBase();
    explicit InteractorBase(Priority priority);
    ~InteractorBase() override;

    void setAccessor(QSharedPointer<Accessor> accessor);

    void run() final;

    // The action ends a run without the facade through its own means.
    void endsWithoutFacadeItself() { m_endsWithoutFacadeItself = true; }

Q_SIGNALS:
    void actionFinished();

protected:
    virtual void runWithInteractor(QPointer<Interactor> &interactor) = 0;

    // Binds the action's subscriptions to the lifetime of context. Call once,
    // from the constructor, on the creating thread.
    void setContext(QObject *context);
    // Receiver for subscription connections: lives in the context's thread and
    // dies with the context (after the run) or with the action (before it).
    QObject *contextGuard() const { return m_contextGuard; }

    // Connects a service signal to a callback that runs on the context's
    // thread, and only while the context is alive: between the context's death
    // and the end of the run the guard does not follow it yet.
    template<typename Sender, typename Signal, typename Callback>
    QMetaObject::Connection connectToContext(const Sender *sender, Signal signal, Callback callback)
    {
        Q_ASSERT(m_contextGuard);
        return QObject::connect(sender, signal, m_contextGuard,
                                [context = m_context, callback = std::move(callback)](auto &&...args) {
                                    if (context)
                                        callback(std::forward<decltype(args)>(args)...);
                                });
    }

    // Runs callback once on the context's thread, if the context is still
    // alive then. Posted to the guard, never to the context itself: the
    // context may be dying in its own thread right now, while the guard lives
    // at least until the run has ended. False without a context.
    template<typename Callback> bool postToContext(Callback callback)
    {
        if (!m_contextGuard || !m_context)
            return false;
        QMetaObject::invokeMethod(m_contextGuard, [context = m_context, callback = std::move(callback)] {
            if (context)
                callback();
        });
        return true;
    }

private:
    void endWithoutFacade();

    QSharedPointer<Accessor> m_accessor;
    bool m_endsWithoutFacadeItself = false;
    QObject *m_contextGuard = nullptr;
    QPointer<QObject> m_context;
    QMetaObject::Connection m_guardFollowsAction;
};

} // namespace Action
} // namespace Interactor
