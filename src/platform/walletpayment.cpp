/*
 * Turns a wallet's payment token into the gateway's signed query. A Payment takes its wallet from
 * a process-wide factory when it is made. A request stores the order data and callbacks, then asks
 * the wallet to pay. The wallet answers through onPaymentTokenReceived, which either cancels or
 * builds the query and passes it to the query callback. The query comes from the payment URL's
 * items after requestPayment, or from stored fields and the clock after requestPaymentForZelb.
 */
#include "walletpayment.h"

#include "platformlog.h"
#include "walletpaymentimplbase.h"

#include <QCryptographicHash>
#include <QPointer>

namespace Platform {

namespace {

// Deployment values of the business product.
const QString kDefaultMerchantId = QStringLiteral("93576");
const QString kDefaultPrivateSecurityKey = QStringLiteral("5f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
const QString kBusinessSite = QStringLiteral("https://www.zel.invalid");

// A function-local static, so the factory exists before any Payment is made, whatever the order of
// static initialisation; an empty factory means no wallet.
Payment::ImplFactory &paymentImplFactory()
{
    static Payment::ImplFactory factory;
    return factory;
}

// Whole units with two zero decimals: 150 gives "150.00", 0 gives "0.00".
QString wholeUnits(int amount)
{
    return QString::number(amount) + QStringLiteral(".00");
}

} // namespace

Payment::Payment(QObject *parent)
    : QObject(parent)
    , m_merchantId(kDefaultMerchantId)
    , m_privateSecurityKey(kDefaultPrivateSecurityKey)
    , m_clock(&QDateTime::currentDateTime)
{
    // With no factory, or one that returns null, m_impl stays empty: no callbacks are installed
    // and requests only store their arguments.
    if (paymentImplFactory())
        m_impl = paymentImplFactory()();
    if (!m_impl)
        return;
    // The wallet keeps the callbacks; the guarded pointer makes an answer that arrives after this
    // Payment is destroyed do nothing.
    const QPointer<Payment> self(this);
    m_impl->installCallbacks(
        [self](const QString &token, const QString &email) {
            if (self)
                self->onPaymentTokenReceived(token, email);
        },
        [self] {
            if (self)
                emit self->paymentMethodUnavailable();
        });
}

Payment::~Payment() = default;

void Payment::setImplFactory(ImplFactory factory)
{
    paymentImplFactory() = std::move(factory);
}

void Payment::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
}

void Payment::requestPayment(const QString &paymentUrl, const QString &email, QueryCallback queryCallback,
                             CancelCallback cancelCallback, const QString &description)
{
    m_paymentUrl = QUrl(paymentUrl);
    m_email = email;
    m_queryCallback = std::move(queryCallback);
    m_cancelCallback = std::move(cancelCallback);
    if (m_impl)
        m_impl->requestPayment(description, QUrlQuery(m_paymentUrl).queryItemValue(QStringLiteral("Amount")),
                               m_merchantId);
}

void Payment::requestPaymentForZelb(int amount, int serviceType, const QString &merchantId,
                                    const QString &accountId, const QString &email,
                                    const QString &privateSecurityKey, QueryCallback queryCallback,
                                    CancelCallback cancelCallback)
{
    // Clearing the URL is what makes onPaymentTokenReceived build the business query; the merchant
    // and key given here stay for later requests too.
    m_paymentUrl.clear();
    m_merchantId = merchantId;
    m_privateSecurityKey = privateSecurityKey;
    m_email = email;
    m_amount = amount;
    m_serviceType = serviceType;
    m_accountId = accountId;
    m_queryCallback = std::move(queryCallback);
    m_cancelCallback = std::move(cancelCallback);
    if (m_impl)
        m_impl->requestPayment(QString(), wholeUnits(m_amount), m_merchantId);
}

void Payment::onPaymentTokenReceived(const QString &token, const QString &email)
{
    if (!email.isEmpty())
        m_email = email;
    // A token with no request behind it (or a caller that gave no callback)
    // has nobody to go to.
    if (token.isEmpty()) {
        if (m_cancelCallback)
            m_cancelCallback();
        return;
    }
    if (!m_queryCallback) {
        qCWarning(lcPlatform) << Q_FUNC_INFO << "a payment token arrived without a payment request";
        return;
    }
    // The empty amount argument makes payonlineQuery take the amount from the URL's own Amount
    // item.
    const QUrlQuery query = m_paymentUrl.isEmpty() ? zelbPayonlineQuery(token)
                                                   : payonlineQuery(m_paymentUrl, token, m_email, QString());
    // The completion handed on does nothing, so the caller's report of success or failure ends
    // there.
    m_queryCallback(query, &Payment::completionCallback);
}

QUrlQuery Payment::payonlineQuery(const QUrl &paymentUrl, const QString &token, const QString &email,
                                  const QString &amount) const
{
    const QUrlQuery order(paymentUrl);
    const auto item = [&order](const char *key) {
        return order.queryItemValue(QString::fromLatin1(key));
    };
    bool numeric = false;
    // A ServiceType that is not a non-negative decimal number reads as 0: "7" gives 7, while "abc"
    // or "-3" gives 0.
    const uint serviceType = item("ServiceType").toUInt(&numeric, 10);
    return payonlineQuery(amount.isEmpty() ? item("Amount") : amount, item("Currency"), m_merchantId,
                          item("OrderId"), item("PosTransactionId"), item("AccountId"), email,
                          numeric ? int(serviceType) : 0, token, m_privateSecurityKey, item("ReturnUrl"));
}

QUrlQuery Payment::zelbPayonlineQuery(const QString &token) const
{
    // The order id is the account id's last six characters, an underscore, then day, month, hour,
    // minute and second as two digits each; account "AC1234567890" gives "567890_" and ten digits.
    const QString orderId = m_accountId.right(6) + u'_' + m_clock().toString(QStringLiteral("ddMMhhmmss"));
    const QString posTransactionId = m_clock().toString(QStringLiteral("yyyyMMddhhmmss"));
    return payonlineQuery(wholeUnits(m_amount), QStringLiteral("RUB"), m_merchantId, orderId,
                          posTransactionId, m_accountId, m_email, m_serviceType, token, m_privateSecurityKey,
                          kBusinessSite);
}

QUrlQuery Payment::payonlineQuery(const QString &amount, const QString &currency, const QString &merchantId,
                                  const QString &orderId, const QString &posTransactionId,
                                  const QString &accountId, const QString &email, int serviceType,
                                  const QString &paymentToken, const QString &privateSecurityKey,
                                  const QString &returnUrl)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MerchantId"), merchantId);
    query.addQueryItem(QStringLiteral("OrderId"), orderId);
    query.addQueryItem(QStringLiteral("Amount"), amount);
    query.addQueryItem(QStringLiteral("Currency"), currency);
    query.addQueryItem(QStringLiteral("PaymentToken"), paymentToken);
    query.addQueryItem(QStringLiteral("PrivateSecurityKey"), privateSecurityKey);

    // The signed text is the six items in the order added, fully decoded and joined as
    // "MerchantId=...&OrderId=...&...&PrivateSecurityKey=..."; reordering the additions above
    // changes the hash.
    QByteArray signedText = query.query(QUrl::FullyDecoded).toUtf8();
    // Hashing stops at the first NUL byte, so characters after one are left out of the signature.
    const qsizetype zero = signedText.indexOf('\0');
    if (zero >= 0)
        signedText.truncate(zero);
    const QString securityKey =
        QString::fromLatin1(QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex());

    // The key is removed before the rest is added, so it is absent from the returned query; the
    // items added below are not covered by the signature.
    query.removeQueryItem(QStringLiteral("PrivateSecurityKey"));
    query.addQueryItem(QStringLiteral("AccountId"), accountId);
    query.addQueryItem(QStringLiteral("Email"), email);
    query.addQueryItem(QStringLiteral("PosTransactionId"), posTransactionId);
    query.addQueryItem(QStringLiteral("ServiceType"), QString::number(serviceType));
    query.addQueryItem(QStringLiteral("SecurityKey"), securityKey);
    query.addQueryItem(QStringLiteral("ReturnUrl"), returnUrl);
    return query;
}

void Payment::completionCallback(bool) { }

} // namespace Platform
