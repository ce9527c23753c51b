#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// The signed queries of the card-payment gateway, here the address of its
// payment page for a top-up (the wallet's payment query is the platform's).
// The gateway checks a query by its "SecurityKey": the MD5 of the signed
// fields as the gateway reads them (decoded) followed by the merchant's
// private key. The key itself never leaves this signature, and none of these
// values (the key, the signature, the signed address) is ever logged.
namespace XmlRpcApi {

// One merchant of the gateway, as the payment data of the product lists it.
struct PayOnlineMerchant
{
    QString merchantId;
    QString privateSecurityKey;
    QString serviceType;
    // The payment page; the query follows it.
    QString redirectLink;
};

namespace PayOnlineSignedQuery {

using Fields = QList<std::pair<QString, QString>>;

// 32 lower-case hexadecimal digits: MD5 of "n1=v1&...&nk=vk" with the values
// as they are, then "&PrivateSecurityKey=" and the key, in UTF-8.
QString signature(const Fields &fields, const QString &privateSecurityKey);

// "n1=v1&..." with every name and value percent-encoded.
QByteArray encoded(const Fields &fields);

// The payment page for a top-up of amount roubles (above 0) of the personal
// account, returning to returnUrl; nothing for an amount of 0 or less, or a
// merchant without its number, key or page.
std::optional<QUrl> paymentPageAddress(const PayOnlineMerchant &merchant, const QString &personalAccount,
                                       int amount, const QDateTime &now, const QString &returnUrl);

} // namespace PayOnlineSignedQuery

} // namespace XmlRpcApi
