#pragma once

#include "accountcontroller.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class AccountsModel;

namespace ViewModel {

// The sign-in screen: a login and a password handed to the account
// controller, the saved accounts to pick from or remove, the last web
// account prefilled, and the server zone for developers. Its state mirrors
// the controller's authorisation; it never navigates itself: a successful
// sign-in changes the application window's state, which replaces this page.
class Activation : public Base
{
    Q_OBJECT
    Q_PROPERTY(ViewModel::Activation::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(QString lastAccount READ lastAccount WRITE setLastAccount NOTIFY lastAccountChanged)
    Q_PROPERTY(QString lastPassword READ lastPassword WRITE setLastPassword NOTIFY lastPasswordChanged)
    Q_PROPERTY(int passwordMinLength READ passwordMinLength CONSTANT)
    Q_PROPERTY(int passwordMaxLength READ passwordMaxLength CONSTANT)
    Q_PROPERTY(QStringList accounts READ accounts CONSTANT)
    Q_PROPERTY(bool registrationEnabled READ registrationEnabled NOTIFY registrationEnabledChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int zoneIndex READ zoneIndex WRITE setZoneIndex NOTIFY zoneIndexChanged)

public:
    enum State {
        StateSplash = 0,
        StateCredentialsInput = 1,
        StateLogingInProgress = 2,
        StateLogged = 3,
    };
    Q_ENUM(State)

    enum Error {
        ErrorNoError = 0,
        ErrorLoginEmpty = 1,
        ErrorLoginInvalid = 2,
        ErrorDomainEmpty = 3,
        ErrorDomainInvalid = 4,
        ErrorLoginPasswdInvalid = 5,
        ErrorLoginNotTL = 6,
        ErrorEncryptionFailed = 7,
        ErrorLoginFailed = 8,
        ErrorPapiLoginFailed = 9,
        ErrorNoResponse = 10,
        ErrorPapiNoResponse = 11,
        ErrorServerInternalError = 12,
        ErrorUnknown = 13,
    };
    Q_ENUM(Error)

    explicit Activation(QObject *parent = nullptr);

    State state() const { return m_state; }
    QAbstractItemModel *model() const { return m_model; }
    QString lastAccount() const { return m_lastAccount; }
    // Announced on every write, also of the same text.
    void setLastAccount(const QString &account);
    QString lastPassword() const { return m_lastPassword; }
    void setLastPassword(const QString &password);
    static int passwordMinLength() { return 8; }
    static int passwordMaxLength() { return 16; }
    // Web logins of the stored accounts, read from the list at every call.
    QStringList accounts() const;
    bool registrationEnabled() const { return m_registrationEnabled; }
    QString version() const;
    int zoneIndex() const { return m_zoneIndex; }
    // Applies the zone of that row; the index follows once it is applied. A
    // negative, current or out-of-range row changes nothing.
    void setZoneIndex(int index);

    // Whether a login has the form the operator accepts: letters, digits,
    // "@", "-", "_", "." and percent escapes. The empty text passes.
    static bool isLoginWellFormed(const QString &login);

Q_SIGNALS:
    void stateChanged(ViewModel::Activation::State state);
    void modelChanged();
    void lastAccountChanged();
    void lastPasswordChanged();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void attention2parent(const QString &title, const QString &text, const QString &imageURL,
                          const QVariant &actions, QObject *parent);
    void activationError(const QString &title, const QString &text, int type = 0);
    void accountActivated(const QString &account, const QString &password);
    void enginePushErrorOccurred(const QString &errorString);
    // Hides the base's signal of the same name: this one goes to the
    // application window (the operator's sign-up page).
    void startRegistration();
    void startOnboarding();
    void registrationEnabledChanged();
    void zoneIndexChanged(int index);

public Q_SLOTS:
    void activate(const QString &account, const QString &password);
    void accountsComboBoxActivated(const QString &currentText);
    void removeAccount(const QString &account);
    void showPickerView();

private:
    void setState(State state);
    void onAuthorizationState(AccountController::AuthorizationState state);
    void requestAccountsModel();
    void setModel(QAbstractItemModel *model);
    void fillFields(const QString &account, const QString &password);
    void showFirstStoredAccount();
    void findCurrentZone();
    AccountsModel *accountsModel() const;

    State m_state = StateSplash;
    QPointer<QAbstractItemModel> m_model;
    QString m_lastAccount;
    QString m_lastPassword;
    bool m_registrationEnabled = true;
    int m_zoneIndex = -1;
};

} // namespace ViewModel
