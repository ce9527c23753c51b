#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a normal quit of the event loop, so a
// session logout or a service manager ends the program through its ordinary
// shutdown. The signal handler only writes to a socket pair; the quit
// happens in the thread of the watcher.
class TerminationSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignalWatcher(QObject *parent = nullptr);
    ~TerminationSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void onSignalPending();

    QSocketNotifier *m_notifier = nullptr;
};
