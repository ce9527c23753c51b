#pragma once

#include "dock.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class QAction;
class QMenu;

// The program's icon in the system tray, with a menu to bring the main window
// back and to quit. Where no tray host exists it is inert: getters answer
// empty and setters do nothing.
class TrayIcon : public QObject, public IDock
{
    Q_OBJECT
    Q_PROPERTY(bool isSystemTrayAvailable READ isSystemTrayAvailable CONSTANT)
    Q_PROPERTY(QString iconURL READ iconURL WRITE setIconURL NOTIFY iconURLChanged)
    Q_PROPERTY(QString restoreText READ restoreText WRITE setRestoreText NOTIFY restoreTextChanged)
    Q_PROPERTY(QString quitText READ quitText WRITE setQuitText NOTIFY quitTextChanged)

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    bool isSystemTrayAvailable() const;
    QString iconURL() const;
    void setIconURL(QString url);
    QString restoreText() const;
    void setRestoreText(const QString &text);
    QString quitText() const;
    void setQuitText(const QString &text);

    // A message beside the icon, for news the user should not miss while the
    // window is hidden (a ringing call). Nothing where the icon is inert.
    Q_INVOKABLE void showMessage(const QString &title, const QString &text);

    // The menu's actions; null where the icon is inert.
    QAction *restoreAction() const { return m_restoreAction; }
    QAction *quitAction() const { return m_quitAction; }

signals:
    void showWindow();
    void iconURLChanged(QString url);
    void restoreTextChanged(QString str);
    void quitTextChanged(QString str);

private slots:
    void onRestoreAction();
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onDockClicked() override;

private:
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_restoreAction = nullptr;
    QAction *m_quitAction = nullptr;
    std::unique_ptr<QMenu> m_menu;
};
