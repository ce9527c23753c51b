#pragma once

#include <QObject>

#include <chrono>

namespace WorkerThread {
class Controller;
}

namespace Interactor {

// Owns the worker thread on which every interactor action runs. Created on
// first use, before the application object exists, so the application's
// quit does not stop its thread by itself: the owner of the process ties
// stopWorkerThread() to aboutToQuit.
class Owner : public QObject
{
    Q_OBJECT

public:
    static Owner *instance();
    static bool exists();

    WorkerThread::Controller *controller() const { return m_controller; }

    // Quits the worker thread and waits at most timeout for it, so that a
    // stuck action cannot keep the program from ending; true when it ended.
    bool stopWorkerThread(std::chrono::milliseconds timeout);

signals:
    void workerThreadStarted();
    void workerThreadFinished();

private:
    Owner();
    ~Owner() override;
    friend struct OwnerDeleter;

    WorkerThread::Controller *m_controller;
};

} // namespace Interactor
