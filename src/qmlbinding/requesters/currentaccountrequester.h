#pragma once

#include "accountbase.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class AvatarToImageProviderInstaller;

// The signed-in account's own data for QML ("CurrentAccount"): plain,
// change-notified properties that every instance fetches and follows by
// itself through interactor actions, and the own avatar's change and
// removal. Empty texts and false flags until the first answer; without a
// current account nothing changes. The web-API password is no property: no
// page needs it, and a property would hand it to every QML binding.
//
// Lives in the GUI thread; the actions run on the worker thread and answer
// by queued signals whose receiver is this object, so they end with it.
class CurrentAccountRequester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString currentPhone READ currentPhone NOTIFY currentPhoneChanged)
    Q_PROPERTY(QString extension READ extension NOTIFY extensionChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString billing READ billing NOTIFY billingChanged)
    Q_PROPERTY(QString portalUrl READ portalUrl NOTIFY billingChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(QString workplaceId READ workplaceId NOTIFY workplaceIdChanged)
    Q_PROPERTY(bool avatarPresented READ avatarPresented NOTIFY avatarPresentedChanged)
    Q_PROPERTY(bool avatarUpdating READ avatarUpdating NOTIFY avatarUpdatingChanged)
    // The first answer has arrived: from then on an empty value is one the
    // account does not have (a demo account has no workplace), not one still
    // on its way.
    Q_PROPERTY(bool known READ known NOTIFY knownChanged)

public:
    // Deployment values: the host of the virtual-PBX portal that accounts
    // billed "itl" use, and the host of the business web site of the others.
    static const QString VirtualPbxPortalHost;
    static const QString BusinessSiteHost;

    explicit CurrentAccountRequester(QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString position() const { return m_position; }
    QString currentPhone() const { return m_currentPhone; }
    QString extension() const { return m_extension; }
    QString email() const { return m_email; }
    QString billing() const { return m_billing; }
    QString portalUrl() const;
    bool isAdmin() const { return m_isAdmin; }
    QString workplaceId() const { return m_workplaceId; }
    bool avatarPresented() const { return m_avatarPresented; }
    bool avatarUpdating() const { return m_avatarUpdating; }
    bool known() const { return m_known; }

    // The picture in the file (a file URL text), cropped to rect, turned by
    // rotation degrees and mirrored when asked, becomes the avatar.
    Q_INVOKABLE void updateAvatar(const QString &filePath, QRect rect, double rotation,
                                  bool mirrorHorizontally);
    Q_INVOKABLE void removeAvatar();
    // Asks the web API for the account's information again; the new values
    // arrive as changes of the accounts list.
    Q_INVOKABLE void requestUpdate();

Q_SIGNALS:
    void nameChanged(QString name);
    void billingChanged(QString billing);
    void positionChanged(QString position);
    void currentPhoneChanged(QString currentPhone);
    void extensionChanged(QString extension);
    void emailChanged(QString email);
    void workplaceIdChanged(QString workplaceId);
    void isAdminChanged(bool isAdmin);
    void avatarPresentedChanged(bool presented);
    void avatarUpdatingChanged(bool updating);
    void knownChanged(bool known);
    // The new picture is stored on the account; avatarUpdating stays true
    // until it is installed for QML.
    void avatarUpdatingCompleted();

private:
    void requestCurrentAccount();
    void update(const Model::Accounts::AccountConstPtr_t &account);
    void setAvatarPresented(bool presented);
    void setAvatarUpdating(bool updating);

    QString m_name;
    QString m_billing;
    QString m_position;
    QString m_currentPhone;
    QString m_extension;
    QString m_email;
    QString m_workplaceId;
    bool m_isAdmin = false;
    bool m_avatarPresented = false;
    bool m_avatarUpdating = false;
    bool m_known = false;
    QPointer<AvatarToImageProviderInstaller> m_installer;
};
