#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace WorkerThread {
class Controller;
}

namespace Interactor {

class AccessorFactory;
class Queue;

namespace Action {
class Base;
class InteractorBase;
} // namespace Action

class OwnerBase : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    virtual void emergencyStop() = 0;
};

// The one entry through which the user interface hands work to the back end.
// Owns the worker thread on which every action runs, the factory of facade
// accessors and the queue of pending actions; lives on the GUI thread.
//
// Created on first use, before the application object exists, so the
// application's quit does not stop its thread by itself: the owner of the
// process ties stopWorkerThread() to aboutToQuit.
class Owner : public OwnerBase
{
    Q_OBJECT

public:
    static Owner *instance();
    static bool exists();

    WorkerThread::Controller *controller() const { return m_controller; }

    // Quits the worker thread and waits at most timeout for it, so that a
    // stuck action cannot keep the program from ending; true when it ended.
    bool stopWorkerThread(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void workerThreadStarted();
    void workerThreadFinished();

public Q_SLOTS:
    // Both take the action over and return at once; results come later as
    // the action's own signals. The overload is chosen by the static type:
    // only the first gives the action a way to the facade.
    void inqueueAction(::Interactor::Action::InteractorBase *action);
    void inqueueAction(::Interactor::Action::Base *action);
    // Blocks until the worker thread has ended, without a time limit.
    void emergencyStop() override;

private:
    Owner();
    ~Owner() override;
    friend struct OwnerDeleter;

    WorkerThread::Controller *m_controller;
    std::unique_ptr<AccessorFactory> m_accessorFactory;
    std::unique_ptr<Queue> m_queue;
};

} // namespace Interactor
