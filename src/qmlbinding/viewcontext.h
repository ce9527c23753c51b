#pragma once

#include "formatters/formatter.h"

#include <QObject>
#include <QString>

#include <optional>

// The QML root-context object "context": the formatters, facts about the build
// and the window, the simplified-UI switch and the phone number on the
// clipboard.
//
// Built by main before the application object and the QML engine exist; its
// first action is the first of the process, so building it starts the
// interactor's worker thread. Lives in the GUI thread; the actions it queues
// answer there.
class ViewContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Formatter *formatter READ formatter CONSTANT)
    Q_PROPERTY(QString clipboardPhoneNumber READ getClipboardPhoneNumber CONSTANT)
    Q_PROPERTY(int statusBarHeight READ statusBarHeight NOTIFY statusBarHeightChanged)
    Q_PROPERTY(int appFooterHeight READ appFooterHeight NOTIFY appFooterHeightChanged)
    Q_PROPERTY(int keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
    Q_PROPERTY(bool developerUiMode READ developerUiMode CONSTANT)
    Q_PROPERTY(bool hasPushNotificationServices READ hasPushNotificationServices CONSTANT)
    Q_PROPERTY(bool hasPayServices READ hasPayServices CONSTANT)
    Q_PROPERTY(QString buildForStore READ buildForStore CONSTANT)
    Q_PROPERTY(bool allEffectsEnabled READ allEffectsEnabled NOTIFY allEffectsEnabledChanged)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible NOTIFY keyboardVisibleChanged)
    Q_PROPERTY(bool userAccessPermissionStagePassed READ userAccessPermissionStagePassed WRITE
                   setUserAccessPermissionStagePassed NOTIFY userAccessPermissionStagePassedChanged)
    // Whether pages of outside web sites can open in the window.
    Q_PROPERTY(bool webPagesUsable READ webPagesUsable CONSTANT)

public:
    // Z-order values for the pages; some keys share a value.
    enum ZIndex {
        ZDefault = 0,
        ZPanel = 1,
        ZDropDown = 2,
        ZListHighlight = 0,
        ZListDragHighlight = 2,
        ZListItem = 1,
        ZListDragItem = 3,
    };
    Q_ENUM(ZIndex)

    explicit ViewContext(QObject *parent = nullptr);
    ~ViewContext() override;

    Formatter *formatter() const { return m_formatter; }
    // Read again at every access: the clipboard's text in the brief number form.
    QString getClipboardPhoneNumber() const;
    int statusBarHeight() const { return m_statusBarHeight; }
    int appFooterHeight() const { return m_appFooterHeight; }
    int keyboardHeight() const { return m_keyboardHeight; }
    bool developerUiMode() const;
    bool hasPushNotificationServices() const { return false; }
    bool hasPayServices() const { return false; }
    QString buildForStore() const { return QStringLiteral("zel"); }
    bool allEffectsEnabled() const { return m_allEffectsEnabled; }
    bool keyboardVisible() const { return false; }
    bool userAccessPermissionStagePassed() const { return m_userAccessPermissionStagePassed; }
    void setUserAccessPermissionStagePassed(bool passed);
    bool webPagesUsable() const;

    Q_INVOKABLE bool isTrimmedTextEmpty(const QString &text) const;

Q_SIGNALS:
    // The heights and the keyboard flag belong to platforms with a status bar
    // and an on-screen keyboard; here they stay 0 and false.
    void keyboardHeightChanged(int height);
    void allEffectsEnabledChanged();
    void statusBarHeightChanged();
    void appFooterHeightChanged();
    void keyboardVisibleChanged();
    void userAccessPermissionStagePassedChanged();

private:
    void onInteractorInitialized();
    void onSettingsLoaded();
    void onUseSimplifiedUi(std::optional<bool> useSimplifiedUi);

    Formatter *m_formatter;
    int m_statusBarHeight = 0;
    int m_appFooterHeight = 0;
    int m_keyboardHeight = 0;
    bool m_allEffectsEnabled = true;
    bool m_userAccessPermissionStagePassed = false;
};
