/*
 * Builds a tray icon with an Open and a Quit menu and turns clicks into showWindow() and a queued
 * application quit. Everything is created only when a system tray is available at construction.
 * Otherwise every pointer stays null and each getter and setter checks it, so the object holds its
 * properties without effect. Setters emit their change signal only when the value differs.
 */
#include "trayicon.h"

#include "applog.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;

    m_restoreAction = new QAction(tr("Open"), this);
    m_quitAction = new QAction(tr("Quit"), this);
    // The menu has no QObject parent, so the unique_ptr owns it; the icon only uses it through
    // setContextMenu().
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(m_restoreAction);
    m_menu->addSeparator();
    m_menu->addAction(m_quitAction);

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_menu.get());
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/trayicon.png")));
    m_trayIcon->setVisible(true);

    connect(m_restoreAction, &QAction::triggered, this, &TrayIcon::onRestoreAction);
    // Queued, so the menu's click handling returns before the loop ends.
    connect(m_quitAction, &QAction::triggered, QCoreApplication::instance(), &QCoreApplication::quit,
            Qt::QueuedConnection);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayIcon::onTrayIconActivated);
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isSystemTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString TrayIcon::iconURL() const
{
    return m_trayIcon ? m_trayIcon->icon().name() : QString();
}

void TrayIcon::setIconURL(QString url)
{
    if (!m_trayIcon)
        return;
    // QML hands resource URLs as qrc:/..., while QIcon loads resource files by the :/ path, so
    // qrc:/images/a.png becomes :/images/a.png.
    url.replace(QStringLiteral("qrc:/"), QStringLiteral(":/"));
    if (url == m_trayIcon->icon().name())
        return;
    m_trayIcon->setIcon(QIcon(url));
    emit iconURLChanged(url);
}

QString TrayIcon::restoreText() const
{
    return m_restoreAction ? m_restoreAction->text() : QString();
}

void TrayIcon::setRestoreText(const QString &text)
{
    if (!m_restoreAction || m_restoreAction->text() == text)
        return;
    m_restoreAction->setText(text);
    emit restoreTextChanged(text);
}

QString TrayIcon::quitText() const
{
    return m_quitAction ? m_quitAction->text() : QString();
}

void TrayIcon::setQuitText(const QString &text)
{
    if (!m_quitAction || m_quitAction->text() == text)
        return;
    m_quitAction->setText(text);
    emit quitTextChanged(text);
}

void TrayIcon::showMessage(const QString &title, const QString &text)
{
    if (m_trayIcon)
        m_trayIcon->showMessage(title, text, QSystemTrayIcon::Information);
}

void TrayIcon::onRestoreAction()
{
    emit showWindow();
}

void TrayIcon::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A single click (Trigger) or a double click opens the window; a context click is left to the
    // menu.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        emit showWindow();
}

void TrayIcon::onDockClicked()
{
    qCCritical(lcApp).noquote() << Q_FUNC_INFO;
    emit showWindow();
}
