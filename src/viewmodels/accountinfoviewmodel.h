#pragma once

#include "accountbase.h"
#include "accountcontroller.h"
#include "registrationstate.h"

#include <QDateTime>

namespace ViewModel {

// The customer account's page: personal account number, customer status and
// type, the state of the company's number, the contract deadline, the payment
// scheme and the credit limit. It loads until the status, the number's state
// and the account's own data have all arrived, and follows each afterwards.
class AccountInfo : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(QString personalAccount READ personalAccount NOTIFY personalAccountChanged)
    Q_PROPERTY(
        AccountController::CustomerStatus customerStatus READ customerStatus NOTIFY customerStatusChanged)
    Q_PROPERTY(AccountController::PhoneNumberState phoneNumberState READ phoneNumberState NOTIFY
                   phoneNumberStateChanged)
    Q_PROPERTY(Model::Accounts::Base::CustomerType customerType READ customerType NOTIFY customerTypeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int daysLeftToSignContract READ daysLeftToSignContract NOTIFY creationTimestampChanged)
    Q_PROPERTY(QString creationDate READ creationDate NOTIFY creationTimestampChanged)
    Q_PROPERTY(QString schemeType READ schemeType NOTIFY schemeTypeChanged)
    Q_PROPERTY(QString creditLimit READ creditLimit NOTIFY creditLimitChanged)

public:
    // A new customer signs the contract within this many days.
    static constexpr int ContractSigningDays = 20;

    explicit AccountInfo(QObject *parent = nullptr);

    bool backKeyPressed() override;

    QString personalAccount() const { return m_personalAccount; }
    AccountController::CustomerStatus customerStatus() const { return m_customerStatus; }
    AccountController::PhoneNumberState phoneNumberState() const { return m_phoneNumberState; }
    Model::Accounts::Base::CustomerType customerType() const { return m_customerType; }
    bool loading() const { return m_loaded != AllLoaded; }
    int daysLeftToSignContract() const { return daysLeft(m_creationTime, QDateTime::currentDateTime()); }
    QString creationDate() const;
    QString schemeType() const { return m_schemeType; }
    QString creditLimit() const { return m_creditLimit; }

    // Whole calendar days from now to the signing deadline of an account
    // created then; -1 without a creation time or once the deadline passed.
    static int daysLeft(const QDateTime &created, const QDateTime &now);

    // The answers the page follows: the current account, the customer status
    // and the number's state, as the subscriptions deliver them.
    void readAccount(const Model::Accounts::AccountConstPtr_t &account);
    void onCustomerStatus(AccountController::CustomerStatus status);
    void onPhoneNumberState(AccountController::PhoneNumberState state);

    Q_INVOKABLE void trackRegistrationContractEvent(const QVariant &, bool = false) { }

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void personalAccountChanged(const QString &inPersonalAccount);
    void phoneNumberStateChanged(AccountController::PhoneNumberState phoneNumberState);
    void customerStatusChanged(AccountController::CustomerStatus customerStatus);
    void loadingChanged();
    void showPnoneNumbers();
    void customerTypeChanged();
    void creationTimestampChanged();
    void schemeTypeChanged();
    void creditLimitChanged();
    void openWebPortal(const QString &innerUrl);

private:
    enum Loaded { StatusLoaded = 1, NumberStateLoaded = 2, AccountLoaded = 4, AllLoaded = 7 };

    void requestAccount();
    void setLoaded(Loaded bit);

    QString m_personalAccount;
    AccountController::CustomerStatus m_customerStatus = AccountController::CS_Unknown;
    AccountController::PhoneNumberState m_phoneNumberState = AccountController::Bought;
    int m_loaded = 0;
    Model::Accounts::Base::CustomerType m_customerType = Model::Accounts::Base::CUSTOMER_UNKNOWN;
    QDateTime m_creationTime;
    QString m_schemeType;
    QString m_creditLimit;
};

} // namespace ViewModel
