/*
 * Declares the view model of the own-profile page, a RegistrationState that publishes the
 * signed-in account, balance, avatar, bundle, workplace count, notification count and
 * caller-number choice to QML as properties, each tied to a change signal the page binds to. The
 * page acts through the public slots and Q_INVOKABLE methods. Results come in through the private
 * handlers, whose parameters are AccountController and BundlesManager values, and private helpers
 * such as setText and setFlag take the member to write together with its change signal. Navigation
 * and alerts leave as signals, such as hideMe, showWorkplaces, attention2 and attention3, for
 * whatever connects them. Most getters read one member; loading, hasBalance, balanceAmount and
 * definedNumbersLoading derive theirs.
 */
#pragma once

#include "accountcontroller.h"
#include "bundlesmanager.h"
#include "connectionerrors.h"
#include "money.h"
#include "pauseseam.h"
#include "registrationstate.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QSharedPointer>

#include <memory>

// A declaration suffices because the class keeps only a pointer to it; the out-of-line
// definedNumbersModel getter is where it is seen as a QAbstractItemModel.
class DefinedNumbersModel;

namespace ViewModel {

// The own profile: the signed-in account's name, position and numbers, the
// company's balance (administrators only), the own avatar, the company's
// bundle, the number of workplaces and notification cards, the customer
// status and the state of the company's number, the choice of the caller
// number shown on outgoing calls, and signing out.
class Profile : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentNameChanged)
    Q_PROPERTY(QString currentPosition READ currentPosition NOTIFY currentPositionChanged)
    Q_PROPERTY(QString currentPhone READ currentPhone NOTIFY currentPhoneChanged)
    Q_PROPERTY(QString shortPhone READ shortPhone NOTIFY shortPhoneChanged)
    Q_PROPERTY(Money balance READ balance NOTIFY balanceChanged)
    // The balance for pages, which cannot read a Money: whether there is one,
    // and its amount (below zero a debt).
    Q_PROPERTY(bool hasBalance READ hasBalance NOTIFY balanceChanged)
    Q_PROPERTY(double balanceAmount READ balanceAmount NOTIFY balanceChanged)
    Q_PROPERTY(bool topUpNeeded READ topUpNeeded NOTIFY topUpNeededChanged)
    Q_PROPERTY(bool avatarPresented READ avatarPresented NOTIFY avatarPresentedChanged)
    Q_PROPERTY(bool avatarUpdating READ avatarUpdating NOTIFY avatarUpdatingChanged)
    Q_PROPERTY(bool definedNumberUpdating READ definedNumberUpdating NOTIFY definedNumberUpdatingChanged)
    // While the caller numbers to choose from are being asked for.
    Q_PROPERTY(bool definedNumbersLoading READ definedNumbersLoading NOTIFY definedNumbersLoadingChanged)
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
    // The states tokenState reports; the numbers are explicit, so Unknown stays 0, which is also
    // where m_tokenState starts.
    enum class PushTokenState {
        Unknown = 0,
        Deleting = 1,
        Deleted = 2,
        DeletingError = 3,
        NoNetworkError = 4
    };
    // Registers the enum with the meta-object system, so QML can read tokenState and compare it by
    // these names rather than by raw integers.
    Q_ENUM(PushTokenState)

    // An administrator's balance is read again this long after the profile
    // became visible.
    static constexpr int BalanceRefreshDelayMs = 3000;

    explicit Profile(QObject *parent = nullptr);
    ~Profile() override;

    // The pause before the balance is read again; empty: the product's timer.
    void setBalanceTimer(Platform::PauseSeam timer) { m_balanceTimer = std::move(timer); }

    QString currentName() const { return m_currentName; }
    QString currentPosition() const { return m_currentPosition; }
    QString currentPhone() const { return m_currentPhone; }
    QString shortPhone() const { return m_shortPhone; }
    // balance, hasBalance and balanceAmount all notify through balanceChanged, so one emission
    // refreshes all three bindings; an empty Money is what hasBalance reads as no balance.
    Money balance() const { return m_balance; }
    bool topUpNeeded() const;
    bool hasBalance() const { return !m_balance.isEmpty(); }
    double balanceAmount() const { return m_balance.toDouble(); }
    bool avatarPresented() const { return m_avatarPresented; }
    bool avatarUpdating() const { return m_avatarUpdating; }
    bool definedNumberUpdating() const { return m_definedNumberUpdating; }
    // The unavailable flag overrides the loading flag: with m_definedNumbersLoading true and
    // m_definedNumbersUnavailable true this returns false, so the page shows no waiting state once
    // the list is known to be unavailable.
    bool definedNumbersLoading() const { return m_definedNumbersLoading && !m_definedNumbersUnavailable; }
    QAbstractItemModel *definedNumbersModel() const;
    QString currentBundleName() const { return m_currentBundleName; }
    int workplacesCount() const { return m_workplacesCount; }
    // version and product are CONSTANT properties: QML reads them once and never listens for a
    // change, so their values must not vary while the object lives.
    QString version() const;
    QString product() const;
    bool isAdmin() const { return m_isAdmin; }
    AccountController::CustomerStatus customerStatus() const { return m_customerStatus; }
    AccountController::PhoneNumberState phoneNumberState() const { return m_phoneNumberState; }
    // Derived from the counter alone: counts 0 and 1 read as loading, 2 or more as loaded, so a
    // new Profile, whose counter starts at 0, reports loading.
    bool loading() const { return m_loadingCounter < 2; }
    int actualNotifications() const { return m_actualNotifications; }
    bool accountIsUpdating() const { return m_accountIsUpdating; }
    PushTokenState tokenState() const { return m_tokenState; }

    // The caller number the list has as current.
    QString definedNumber() const;
    void checkCustomerStatus();
    void requestBalance();
    void requestCurrentAccount();
    // Public, while the flag and text setters below are private.
    void setBalance(const Money &money);

Q_SIGNALS:
    void hideMe();
    void showWorkplaces();
    // The same alert parameters as attention3, plus a QObject passed on to the receiver.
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
    void definedNumbersLoaded();
    void definedNumbersModelChanged();
    // This signal and phoneNumberStateChanged carry the new value, unlike most change signals
    // here, so a receiver need not read the property back.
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
    void definedNumbersLoadingChanged();

public Q_SLOTS:
    void redactMe();
    void signout(bool force = false);
    void requestAvatar();
    void requestBalanceManage(bool isProfileVisible);
    void buyNumberClicked();
    void setProfileHelpViewNeedToShow();
    void changeDefinedNumberClicked(const QString &numberValue);

public:
    Q_INVOKABLE void requestDefinedNumbers();
    Q_INVOKABLE void logoutPopupClosed();
    Q_INVOKABLE void trackEvent(const QVariant &data, bool immediate = false);
    Q_INVOKABLE void trackEventCustom(const QString &event, const QVariant &data);

private:
    void onPhoneNumberState(AccountController::PhoneNumberState state);
    void onCustomerStatus(AccountController::CustomerStatus status);
    void onAdminChanged();
    void onBundle(const Bundle::BundlePtr &currentBundle, BundlesManager::State state);
    // The bundle's name when it is one of this screen's own texts.
    QString bundlePlaceholder() const;
    void setDefinedNumbersLoading(bool loading);
    void setDefinedNumberUpdating(bool updating);
    void takeWorkplaces(QAbstractItemModel *model);
    void countWorkplaces();
    void growLoading();
    void setAvatarPresented(bool presented);
    void setAvatarUpdating(bool updating);
    // Takes the member to write and its change signal as a pointer to a parameterless Profile
    // signal, for example &Profile::currentNameChanged; setFlag has the same shape for bool
    // members.
    void setText(QString &member, const QString &value, void (Profile::*notify)());
    void setFlag(bool &member, bool value, void (Profile::*notify)());

    QString m_currentName;
    QString m_currentPosition;
    QString m_currentPhone;
    QString m_shortPhone;
    Money m_balance;
    Platform::PauseSeam m_balanceTimer;
    // Owns the pending balance pause: gone, the pause is dropped.
    std::unique_ptr<QObject> m_balancePause;
    DefinedNumbersModel *m_definedNumbersModel = nullptr;
    AccountController::CustomerStatus m_customerStatus = AccountController::CS_Unknown;
    AccountController::PhoneNumberState m_phoneNumberState = AccountController::UnknownPhoneNumber;
    int m_loadingCounter = 0;
    int m_actualNotifications = 0;
    int m_workplacesCount = 0;
    // Read together with m_bundleNameKind, which starts at Loading, so before any bundle is
    // reported the name counts as loading.
    QString m_currentBundleName;
    // What the name says: a bundle's title, or that it is loading or missing.
    enum class BundleNameKind { Loading, NoBundle, Title } m_bundleNameKind = BundleNameKind::Loading;
    bool m_avatarPresented = false;
    bool m_avatarUpdating = false;
    bool m_isAdmin = false;
    bool m_accountIsUpdating = false;
    bool m_definedNumberUpdating = false;
    // Only half of what definedNumbersLoading reports; the getter also consults
    // m_definedNumbersUnavailable.
    bool m_definedNumbersLoading = false;
    // The account's back end offers no list: asking again is pointless.
    bool m_definedNumbersUnavailable = false;
    bool m_customerStatusFollowed = false;
    PushTokenState m_tokenState = PushTokenState::Unknown;
    // The QSharedPointer keeps the workplaces model alive for as long as this Profile holds its
    // reference.
    QSharedPointer<QAbstractItemModel> m_workplaces;
};

} // namespace ViewModel
