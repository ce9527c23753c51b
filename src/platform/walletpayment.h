#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace Platform {

namespace Private {
class PaymentImplBase;
}

// A wallet payment handed to the card-payment gateway: the platform's wallet
// delivers a payment token, which this class combines with the merchant and
// order data into the gateway's signed query for the caller to send.
//
// This desktop has no wallet: a request only stores its arguments and no
// callback is ever called. Card payments on the desktop go through the payment
// page link of the billing screens instead.
//
// The merchant's private security key enters only the signature; it is never
// sent and never logged.
class Payment : public QObject
{
    Q_OBJECT

public:
    using CompletionCallback = std::function<void(bool)>;
    using QueryCallback = std::function<void(const QUrlQuery &, CompletionCallback)>;
    using CancelCallback = std::function<void()>;
    using ImplFactory = std::function<std::unique_ptr<Private::PaymentImplBase>()>;
    using Clock = std::function<QDateTime()>;

    explicit Payment(QObject *parent = nullptr);
    ~Payment() override;

    // The wallet behind every Payment made from now on (tests install one); an
    // empty factory restores the desktop's, which is none.
    static void setImplFactory(ImplFactory factory);
    // The local time the order numbers are made from; the system's by default.
    void setClock(Clock clock);

    // A payment whose order data are in the query of paymentUrl.
    void requestPayment(const QString &paymentUrl, const QString &email, QueryCallback queryCallback,
                        CancelCallback cancelCallback, const QString &description);
    // A payment of the business product, whose order data this class makes up.
    void requestPaymentForZelb(int amount, int serviceType, const QString &merchantId,
                               const QString &accountId, const QString &email,
                               const QString &privateSecurityKey, QueryCallback queryCallback,
                               CancelCallback cancelCallback);

    // The wallet's answer: builds the query and hands it to the query callback,
    // or calls the cancel callback for an empty token.
    void onPaymentTokenReceived(const QString &token, const QString &email);

    QUrlQuery payonlineQuery(const QUrl &paymentUrl, const QString &token, const QString &email,
                             const QString &amount) const;
    QUrlQuery zelbPayonlineQuery(const QString &token) const;

    // The gateway's query, signed: "SecurityKey" is the MD5 of the first six
    // items with the private key, which the query itself does not carry.
    static QUrlQuery payonlineQuery(const QString &amount, const QString &currency, const QString &merchantId,
                                    const QString &orderId, const QString &posTransactionId,
                                    const QString &accountId, const QString &email, int serviceType,
                                    const QString &paymentToken, const QString &privateSecurityKey,
                                    const QString &returnUrl);
    static void completionCallback(bool);

Q_SIGNALS:
    void paymentMethodUnavailable();

private:
    std::unique_ptr<Private::PaymentImplBase> m_impl;
    QUrl m_paymentUrl;
    QString m_email;
    int m_amount = 0;
    int m_serviceType = 0;
    QString m_merchantId;
    QString m_accountId;
    QString m_privateSecurityKey;
    QueryCallback m_queryCallback;
    CancelCallback m_cancelCallback;
    Clock m_clock;
};

} // namespace Platform
