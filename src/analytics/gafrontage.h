#pragma once

#include "ganotifier.h"

#include <QUrl>

namespace WorkerThread {
class Controller;
}

// A front that drives an analytics client, configured for this product,
// from the thread that made it; with a worker-thread controller the client
// works in that thread.
//
// Thread contract: the front and its mirror live in the creating thread; the
// client lives in the worker thread (or, without one, beside the front).
// Requests travel to the client and the client's reports back to the mirror
// by queued connections only, each way in the order they were made. A client
// on a worker thread is deleted when that thread finishes, even after the
// front is gone.
class GAFrontage : public GANotifier
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit GAFrontage(QObject *parent = nullptr);
    GAFrontage(WorkerThread::Controller *controller, QObject *parent);
    // The client posts to collectUrl in place of the service's own endpoint.
    GAFrontage(WorkerThread::Controller *controller, const QUrl &collectUrl, QObject *parent);

    GAProperties *getProperties() const { return properties(); }

private:
    void createGoogleAnalytics(WorkerThread::Controller *controller);

    const QUrl m_collectUrl;
};
