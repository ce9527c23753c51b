#pragma once

#include "namrecreateevent.h"

#include <QObject>

class QNetworkAccessManager;

// The base of every HTTP client: one network access manager for the whole
// process, and the machine's network reachability from one process-wide
// monitor. Clients live on the interactor worker thread; the shared manager
// belongs to the thread of the first netManager() call and is used only there.
class NetApiBase : public QObject
{
    Q_OBJECT

public:
    explicit NetApiBase(QObject *parent = nullptr);
    ~NetApiBase() override;

    // The shared manager, created on first use on the calling thread.
    static QNetworkAccessManager *netManager();
    // Replaces the shared manager with a new one, deleting the old at once.
    static void createManager();
    // Drops the shared manager (deleted later); the next netManager() makes a new one.
    static void removeManager();

    // For the process's static owners: deletes a manager left on the calling thread.
    static void releaseManagerAtExit();

    // Callable from any thread.
    bool isNetworkReachable() const;

    bool event(QEvent *e) override;

Q_SIGNALS:
    void isNetworkReachableChanged(bool isNetworkReachable);

private:
    static QNetworkAccessManager *m_NetworkAccessManager;
};
