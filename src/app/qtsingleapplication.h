#pragma once

#include <QApplication>
#include <QPointer>

class QtLocalPeer;
class QWidget;

// A QApplication that carries a local peer for talking to other instances of
// the same application and user.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // With deferPeer the peer is created only by sysInit().
    QtSingleApplication(int &argc, char **argv, bool guiEnabled = true, bool deferPeer = false);
    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    void sysInit(const QString &appId = QString());

    bool isRunning();
    QString id() const;
    QtLocalPeer *peer() const { return m_peer; }

    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const;

public slots:
    bool sendMessage(const QString &message, int timeout = 5000);
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    QtLocalPeer *m_peer = nullptr;
    QPointer<QWidget> m_activationWindow;
};
