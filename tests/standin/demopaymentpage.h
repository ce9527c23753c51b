#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The card-payment gateway's payment page, as a customer's browser meets it
// (the program's card page, or any browser):
//  - GET <page>?MerchantId=…&OrderId=…&Amount=…&Currency=…&AccountId=…
//    &PosTransactionId=…&ServiceType=…&SecurityKey=…&ReturnUrl=…, the signed
//    address the program builds: the page checks the merchant and the
//    signature (MD5 of the text between "?" and "&SecurityKey=", extended by
//    "&PrivateSecurityKey=" and the merchant's key) and shows the order with
//    a card form; a bad address gets an error page;
//  - POST <page>pay, the form: the card number 4000 0000 0000 0002 is
//    declined by the card's bank, another valid one (Luhn) is paid;
//  - a paid order goes to <page>success/?…&returnUrl=<ReturnUrl>, the
//    gateway's own page that hands the customer back to the merchant's
//    return address; a declined one to <page>declined/?…, which does not.
class DemoPaymentPage
{
public:
    static constexpr const char *declinedCard = "4000000000000002";

    explicit DemoPaymentPage(const QJsonObject &merchant);

    // The answer plan to a request of the page, or nothing for another path.
    std::optional<QJsonObject> answer(const QString &path, const QByteArray &body);

private:
    struct Order;

    // The order of a signed query text, or the reason it is refused.
    std::optional<Order> readOrder(const QByteArray &query, QString *refusal) const;
    QJsonObject formPage(const Order &order, const QString &notice) const;
    QJsonObject pay(const QByteArray &form);

    QString m_merchantId;
    QString m_privateSecurityKey;
    int m_nextTransaction = 1;
};
