#pragma once

#include "accountcontroller.h"
#include "contactbase.h"
#include "contactidentity.h"
#include "safethreadabstractlistmodel.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The notification cards of the profile screen, top card first.
//
// Thread contract (docs/threaded-models.md): the list lives in the GUI thread
// with its views; the facade, which owns it, changes it from the worker
// thread, each change running in the list's thread before the caller goes on.
// Reads take the read lock on any thread. rowChanged follows every change, in
// the list's thread, so receivers there see the counts in order.
class ProfileNotificationModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Type {
        Welcome = 1,
        Balance = 2,
        Contract = 3,
        User = 4,
        Feature = 5,
        Number = 6,
        AccountRequired = 7,
        BatteryHelp = 8,
        UpdateAvailable = 9,
        BackgroundMode = 10,
        LowEndDevice = 11,
        RuntimeNotification = 12,
        Custom = 13,
    };
    Q_ENUM(Type)

    enum Roles {
        IconRole = Qt::UserRole + 1,
        HeaderRole,
        HeaderColorRole,
        ContentRole,
        TypeRole,
        ActionNameRole,
        ActionDataRole,
        IdRole,
    };

    struct Notification
    {
        int id = -1;
        Type type = Custom;
        QString icon;
        QString header;
        QColor headerColor;
        QString content;
        // Empty: the card has no button.
        QString actionName;
        QVariant actionData;
        // Fills header, content and actionName in the language now in force,
        // at once and after every change of language; none for given texts.
        using Texts = std::function<void(Notification &)>;
        Texts translateTexts;
    };

    // Offers the card of what is new once the stored settings are read: at
    // once when they are, else on their load. Made on the settings store's
    // thread (the worker thread).
    explicit ProfileNotificationModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Toggles: true makes sure the one card of the kind is shown, false that
    // it is gone; a card already shown is left as it is.
    void setNotificationWelcome(bool show);
    void setNotificationLowBalance(bool show);
    // The card asking for the contract to be signed.
    void setNotificationAccountProfile(bool show);
    void setNotificationPhoneNumber(bool show);
    void setNotificationAccountCreation(bool show);
    // Only phones of the makers that stop programs in the background need
    // it: elsewhere, this desktop included, nothing changes.
    void setNotificationBatteryHelp(bool show);
    void setNotificationBackgroundMode(bool show);
    void setLowEndDeviceNotification(bool show);
    void setRuntimeNotification(bool show);

    // Adders: every call adds a card.
    void addNotificationNewUser(const QString &name, const Model::Contacts::Identity &identity);
    void addNotificationNewFunctionality(const QString &text, const QString &version);
    void addUpdateAvailabelNotification();
    // The card keeps nothing of when.
    void addCustomNotification(const QString &title, const QString &text, const QDateTime &when);
    // A Contract and a Welcome card, for trying the page out.
    void fillDummyData();

    bool checkExistsNotificationByType(ProfileNotificationModel::Type type) const;
    void appendNotification(const ProfileNotificationModel::Notification &notification);
    void clearNotifications();
    // Every card of the kind goes, however many there are.
    void removeEveryNotificationOfType(ProfileNotificationModel::Type type);

    // Whether a feature card announces something the user has not opened:
    // versions compare by their numbers, so 5.24 comes after 5.9. A stored
    // text that is no version counts as none.
    static bool isNewerThanOpened(const QString &current, const QString &opened);

Q_SIGNALS:
    void rowChanged(int rows);

public Q_SLOTS:
    void newContactsDetected(const Model::Contacts::ContactPtrList_t &list);
    void removeNotificationById(int id);
    // Once per list: the card of what is new, unless the version it would
    // announce was already opened.
    void checkFeatureNotification();
    // Only the first card of the kind goes.
    void removeNotificationsByType(ProfileNotificationModel::Type type);
    void checkPhoneNumberNotification(AccountController::PhoneNumberState number);

private:
    void toggle(Type type, bool show);
    void addFeatureCard(const std::function<QString()> &content, const QString &version);
    // Every card of the program's own texts in the language now in force.
    void retranslate();
    template<typename Predicate> void removeFirst(Predicate matches);
    template<typename Predicate> void removeAll(Predicate matches);

    QList<Notification> m_notifications;
    QMetaObject::Connection m_featureCheckOnLoad;
};
