#pragma once

#include <QCoreApplication>

class QtLocalPeer;

// The single-application base for programs without a graphical interface: a
// QCoreApplication that carries the same local peer as QtSingleApplication,
// without an activation window.
class QtSingleCoreApplication : public QCoreApplication
{
    Q_OBJECT

public:
    // The peer takes its id from the executable's path.
    QtSingleCoreApplication(int &argc, char **argv);
    QtSingleCoreApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleCoreApplication() override;

    // Whether another instance of the same id and user holds the peer's lock;
    // when none does, this instance takes it and listens.
    bool isRunning();
    QString id() const;

public slots:
    bool sendMessage(const QString &message, int timeout = 5000);

signals:
    void messageReceived(const QString &message);

private:
    QtLocalPeer *m_peer = nullptr;
};
