/*
 * Wraps QApplication with a QtLocalPeer, so instances of the same id and user can tell whether
 * another one runs and send it text. Received messages are re-emitted as this object's
 * messageReceived and can raise a chosen window. The peer exists only after sysInit(), which the
 * deferring constructor leaves to the caller. Until then isRunning() and sendMessage() return
 * false and id() is empty.
 */
#include "qtsingleapplication.h"

#include "qtlocalpeer.h"

#include <QWidget>

QtSingleApplication::QtSingleApplication(int &argc, char **argv, bool guiEnabled, bool deferPeer)
    : QApplication(argc, argv)
{
    // Qt 6 always enables the GUI of a QApplication.
    Q_UNUSED(guiEnabled)
    if (!deferPeer)
        sysInit();
}

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv)
{
    sysInit(appId);
}

QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::sysInit(const QString &appId)
{
    m_activationWindow = nullptr;
    // A second sysInit() replaces the peer and its connection with a new one for the given id.
    delete m_peer;
    m_peer = new QtLocalPeer(this, appId);
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

bool QtSingleApplication::isRunning()
{
    return m_peer && m_peer->isClient();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer && m_peer->sendMessage(message, timeout);
}

QString QtSingleApplication::id() const
{
    return m_peer ? m_peer->applicationId() : QString();
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activationWindow = window;
    // UniqueConnection keeps repeated calls from activating the window more than once per message.
    if (activateOnMessage)
        connect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow,
                Qt::UniqueConnection);
    else
        disconnect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    return m_activationWindow;
}

void QtSingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    // Only the minimized flag is cleared, so a maximized or full-screen state stays.
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}
