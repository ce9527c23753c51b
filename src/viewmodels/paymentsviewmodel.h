/*
 * Declares the top-up screen's view model: the properties the page binds, the limits of one
 * payment and the slots the page calls.
 */
#pragma once

#include "accountbase.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class PaymentHistoryModel;

namespace Platform {
class Payment;
}

namespace ViewModel {

// Topping up the customer's account: the personal account, the amount that
// settles the debt, the checks before a card payment (a signed contract, an
// amount within the limits), the gateway's payment page opened in the card
// page, and the history of past payments.
class Payments : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString personalAccount READ personalAccount NOTIFY personalAccountChanged)
    Q_PROPERTY(int needPayment READ needPayment NOTIFY needPaymentChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)
    Q_PROPERTY(QAbstractItemModel *paymentHistoryModel READ paymentHistoryModel CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyLoadingChanged)

public:
    // Inclusive upper limit of one payment, shared by correctAmount, amountIsValid and the
    // needPayment computation.
    static constexpr int MaximalAmount = 15000;

    explicit Payments(QObject *parent = nullptr);
    ~Payments() override;

    bool backKeyPressed() override;

    QString personalAccount() const { return m_personalAccount; }
    int needPayment() const { return m_needPayment; }
    QString currency() const;
    // The model stays owned by m_history and lives as long as the screen, so the page's raw
    // pointer never changes, hence CONSTANT.
    QAbstractItemModel *paymentHistoryModel() const;
    bool busy() const { return m_busy; }
    bool historyLoading() const { return m_historyLoading; }

    // The inclusive lower limit, fixed at construction: 1 in developer mode, otherwise 100.
    Q_INVOKABLE int getMinimalAmount() const { return m_minimalAmount; }
    // Returns the amount clamped into the minimum and MaximalAmount; it changes no state.
    Q_INVOKABLE int correctAmount(int amount);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void validationErr();
    void signedErr();
    void noNetworkErr();
    void connectionErr();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void currencyChanged();
    void needPaymentChanged();
    void personalAccountChanged(const QString &inPersonalAccount);
    void busyChanged(bool busy);
    void historyLoadingChanged(bool historyLoading);
    void platformPayError(int code, const QString &message);
    void paySuccess();
    void platformPayUnavailable();

public Q_SLOTS:
    void showPaymentsCardClicked(int amount);
    void showPlatformPayClicked(int amount);
    void tabClicked(int currentIndex);
    void cardPaySuccess();

private:
    void requestDebt();
    void requestPaymentHistory();
    void makeCardPayment(int amount);
    void makePlatformPayment(int amount, QSharedPointer<const Model::Accounts::Base> account);
    void setBusy(bool busy);
    void setHistoryLoading(bool historyLoading);
    bool amountIsValid(int amount) const;
    void debtReceived(float debt);
    // A failed contract check, as the page tells it.
    void checkFailed(int error);

    QString m_personalAccount;
    int m_needPayment = 0;
    // The last debt answer, kept so that repeats can be dropped; it starts at 0.
    float m_lastDebt = 0;
    int m_minimalAmount;
    // The last tab index the page reported; -1 until the first click.
    int m_selectedTab = -1;
    // True while a contract check started by a tab click is pending, so clicking tab 1 again
    // queues no second check.
    bool m_tabCheckInFlight = false;
    // The shared lock of both payment buttons; a click sets it, and every way its flow can end
    // clears it.
    bool m_busy = false;
    bool m_historyLoading = false;
    // Created as a child of this object, so it is destroyed with the screen.
    Platform::Payment *m_walletPayment;
    QSharedPointer<PaymentHistoryModel> m_history;
};

} // namespace ViewModel
