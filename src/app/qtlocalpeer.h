#pragma once

#include "qtlockedfile.h"

#include <QObject>
#include <QString>

class QLocalServer;

// The single-application base's own channel to other instances of the same
// application and user: the instance that holds the lock file listens, others
// send it one message at a time and get "ack" back.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    explicit QtLocalPeer(QObject *parent = nullptr, const QString &appId = QString());

    // Whether another instance holds the lock; taking the lock starts listening.
    bool isClient();
    bool sendMessage(const QString &message, int timeout);
    QString applicationId() const { return m_id; }

    // What the constructor derives from an application id.
    static QString socketNameFor(const QString &appId);
    QString socketName() const { return m_socketName; }
    QString lockFileName() const { return m_lockFile.fileName(); }

signals:
    void messageReceived(const QString &message);

protected slots:
    void receiveConnection();

private:
    QString m_id;
    QString m_socketName;
    QLocalServer *m_server;
    QtLP_Private::QtLockedFile m_lockFile;
};
