#pragma once

#include "accountcontroller.h"
#include "connectionerrors.h"
#include "money.h"
#include "registrationstate.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QTimer>

namespace ViewModel {

// The profile tab's view model: the user's name, numbers, balance, avatar,
// default number, customer status, notification count and sign-out. This
// is its interface for the pages, with the sign-out, the notification
// count and the accessors working; the profile screens fill the rest in.
class Profile : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentNameChanged)
    Q_PROPERTY(QString currentPosition READ currentPosition NOTIFY currentPositionChanged)
    Q_PROPERTY(QString currentPhone READ currentPhone NOTIFY currentPhoneChanged)
    Q_PROPERTY(QString shortPhone READ shortPhone NOTIFY shortPhoneChanged)
    Q_PROPERTY(Money balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(bool topUpNeeded READ topUpNeeded NOTIFY topUpNeededChanged)
    Q_PROPERTY(bool avatarPresented READ avatarPresented NOTIFY avatarPresentedChanged)
    Q_PROPERTY(bool avatarUpdating READ avatarUpdating NOTIFY avatarUpdatingChanged)
    Q_PROPERTY(bool definedNumberUpdating READ definedNumberUpdating NOTIFY definedNumberUpdatingChanged)
    Q_PROPERTY(int workplacesCount READ workplacesCount NOTIFY workplacesCountChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString product READ product CONSTANT)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(
        QAbstractItemModel *definedNumbersModel READ definedNumbersModel NOTIFY definedNumbersModelChanged)
    Q_PROPERTY(
        AccountController::CustomerStatus customerStatus READ customerStatus NOTIFY customerStatusChanged)
    Q_PROPERTY(AccountController::PhoneNumberState phoneNumberState READ phoneNumberState NOTIFY
                   phoneNumberStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString currentBundleName READ currentBundleName NOTIFY currentBundleNameChanged)
    Q_PROPERTY(int actualNotifications READ actualNotifications NOTIFY actualNotificationsChanged)
    Q_PROPERTY(bool accountIsUpdating READ accountIsUpdating NOTIFY accountIsUpdatingChanged)
    Q_PROPERTY(PushTokenState tokenState READ tokenState NOTIFY tokenStateChanged)

public:
    // Removing this device's push token at sign-out.
    enum class PushTokenState {
        Unknown = 0,
        Deleting = 1,
        Deleted = 2,
        DeletingError = 3,
        NoNetworkError = 4
    };
    Q_ENUM(PushTokenState)

    explicit Profile(QObject *parent = nullptr);

    QString currentName() const { return m_currentName; }
    QString currentPosition() const { return m_currentPosition; }
    QString currentPhone() const { return m_currentPhone; }
    QString shortPhone() const { return m_shortPhone; }
    Money balance() const { return m_balance; }
    // Under 100 in the account's currency; never for an unknown balance.
    bool topUpNeeded() const;
    bool avatarPresented() const { return m_avatarPresented; }
    bool avatarUpdating() const { return m_avatarUpdating; }
    bool definedNumberUpdating() const { return m_definedNumberUpdating; }
    int workplacesCount() const { return m_workplacesCount; }
    QString version() const;
    QString product() const;
    bool isAdmin() const { return m_isAdmin; }
    QAbstractItemModel *definedNumbersModel() const { return m_definedNumbersModel; }
    AccountController::CustomerStatus customerStatus() const { return m_customerStatus; }
    AccountController::PhoneNumberState phoneNumberState() const { return m_phoneNumberState; }
    // Until both the phone-number state and the customer status arrived.
    bool loading() const { return m_loadCounter < 2; }
    QString currentBundleName() const { return m_currentBundleName; }
    int actualNotifications() const { return m_actualNotifications; }
    bool accountIsUpdating() const { return m_accountIsUpdating; }
    PushTokenState tokenState() const { return m_tokenState; }

    Q_INVOKABLE void requestDefinedNumbers();
    Q_INVOKABLE void logoutPopupClosed();
    Q_INVOKABLE void trackEvent(const QVariant &data, bool immediate = false);
    Q_INVOKABLE void trackEventCustom(const QString &event, const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void showWorkplaces();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions, QObject *parent);
    void attention3(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void currentNameChanged();
    void currentPositionChanged();
    void currentPhoneChanged();
    void shortPhoneChanged();
    void balanceChanged();
    void avatarPresentedChanged();
    void avatarUpdatingChanged();
    void isAdminChanged();
    void startPhoneSelection();
    void loadingChanged();
    void workplacesCountChanged();
    void definedNumbersModelChanged();
    void customerStatusChanged(AccountController::CustomerStatus customerStatus);
    void phoneNumberStateChanged(AccountController::PhoneNumberState phoneNumberState);
    void definedNumberUpdatingChanged(bool updating);
    void setDefinedNumberError(ConnectionErrors::Type error);
    void currentBundleNameChanged();
    void actualNotificationsChanged();
    void topUpNeededChanged();
    void accountIsUpdatingChanged(bool accountIsUpdating);
    void showAccountCreationPrompt(const QString &caption);
    void showReturnToCallFrame();
    void hideReturnToCallFrame();
    void tokenStateChanged();

public Q_SLOTS:
    void redactMe();
    void signout(bool force = false);
    void requestAvatar();
    void requestBalanceManage(bool isProfileVisible);
    void buyNumberClicked();
    void setProfileHelpViewNeedToShow();
    void changeDefinedNumberClicked(const QString &numberValue);

private:
    void setTokenState(PushTokenState state);
    void setLoadCounter(int counter);

    QString m_currentName;
    QString m_currentPosition;
    QString m_currentPhone;
    QString m_shortPhone;
    Money m_balance;
    bool m_avatarPresented = false;
    bool m_avatarUpdating = false;
    bool m_definedNumberUpdating = false;
    bool m_isAdmin = false;
    bool m_accountIsUpdating = false;
    QPointer<QAbstractItemModel> m_definedNumbersModel;
    AccountController::CustomerStatus m_customerStatus = AccountController::CS_Unknown;
    AccountController::PhoneNumberState m_phoneNumberState = AccountController::UnknownPhoneNumber;
    QString m_currentBundleName;
    int m_actualNotifications = 0;
    PushTokenState m_tokenState = PushTokenState::Unknown;
    int m_workplacesCount = 0;
    int m_loadCounter = 0;
    QTimer m_balanceTimer;
};

} // namespace ViewModel
