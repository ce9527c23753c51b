/*
 * Builds the signed address of the gateway's payment page for an account and an amount. The page's
 * fields are put together in a fixed order and signed with an MD5 hash over their plain name=value
 * text plus the merchant's private key. They are then percent-encoded and appended to the
 * merchant's redirect link, with the signature and the return address added after signing, outside
 * the hash.
 */
#include "payonlinesignedquery.h"

#include <QCryptographicHash>

namespace XmlRpcApi::PayOnlineSignedQuery {

namespace {

// The single currency sent with every payment.
const QString kCurrency = QStringLiteral("RUB");

QString amountText(int amount)
{
    // Whole units only: 150 gives "150.00".
    return QString::number(amount) + QStringLiteral(".00");
}

// The last six characters of the account, then the moment.
QString orderId(const QString &account, const QDateTime &now)
{
    // An account shorter than six characters is used whole. The moment is given as day, month,
    // hour and minute, so two payments for the same account within one minute get the same order
    // id.
    return account.right(6) + QLatin1Char('_') + now.toString(QStringLiteral("ddMMhhmm"));
}

bool isUsable(const PayOnlineMerchant &merchant)
{
    // The service type may be empty, but the other three fields are required.
    return !merchant.merchantId.isEmpty() && !merchant.privateSecurityKey.isEmpty()
        && !merchant.redirectLink.isEmpty();
}

} // namespace

QString signature(const Fields &fields, const QString &privateSecurityKey)
{
    QStringList pairs;
    // Values enter the hash raw and in the given order, without percent-encoding. The key is
    // appended last as PrivateSecurityKey=key.
    for (const auto &[name, value] : fields)
        pairs.append(name + QLatin1Char('=') + value);
    pairs.append(QStringLiteral("PrivateSecurityKey=") + privateSecurityKey);
    // The digest is written as 32 lowercase hex digits.
    return QString::fromLatin1(
        QCryptographicHash::hash(pairs.join(QLatin1Char('&')).toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray encoded(const Fields &fields)
{
    QList<QByteArray> pairs;
    for (const auto &[name, value] : fields)
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

std::optional<QUrl> paymentPageAddress(const PayOnlineMerchant &merchant, const QString &personalAccount,
                                       int amount, const QDateTime &now, const QString &returnUrl)
{
    // No page is built for a zero or negative amount, or for a merchant missing its id, key or
    // redirect link.
    if (amount <= 0 || !isUsable(merchant))
        return std::nullopt;
    const Fields signedFields = {
        {QStringLiteral("MerchantId"), merchant.merchantId},
        {QStringLiteral("OrderId"), orderId(personalAccount, now)},
        {QStringLiteral("Amount"), amountText(amount)},
        {QStringLiteral("Currency"), kCurrency},
        {QStringLiteral("AccountId"), personalAccount},
        {QStringLiteral("PosTransactionId"), now.toString(QStringLiteral("yyyyMMddhhmmss"))},
        {QStringLiteral("ServiceType"), merchant.serviceType},
    };
    // SecurityKey and ReturnUrl follow the signed fields and are not covered by the signature.
    Fields fields = signedFields;
    fields.append({QStringLiteral("SecurityKey"), signature(signedFields, merchant.privateSecurityKey)});
    fields.append({QStringLiteral("ReturnUrl"), returnUrl});

    QByteArray address = merchant.redirectLink.toUtf8();
    // A link without "?" gets one. A link that already has a query gets "&", unless it already
    // ends in "?" or "&".
    if (!address.contains('?'))
        address += '?';
    else if (!address.endsWith('?') && !address.endsWith('&'))
        address += '&';
    // Parsed strictly, so a link that does not make a valid URL gives nothing instead of a
    // repaired address.
    const QUrl url = QUrl::fromEncoded(address + encoded(fields), QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

} // namespace XmlRpcApi::PayOnlineSignedQuery
