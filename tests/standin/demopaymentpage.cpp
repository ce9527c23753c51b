/*
 * Serves the demo gateway's card payment pages under one path prefix. A shop sends the buyer to
 * the prefix with a signed query; readOrder checks it, and formPage shows a card form that carries
 * the raw query back in a hidden field. pay checks that query again, validates the card fields and
 * answers with a redirect to the success or declined page. answer then builds that page from the
 * redirect's own query. Transaction numbers come from a counter that is kept across calls.
 */
#include "demopaymentpage.h"

#include <QCryptographicHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kPagePath = QStringLiteral("/payonline/payment/");

// One pair as written, with name and value still encoded; a pair without '=' has an empty value.
struct Field
{
    QByteArray name;
    QByteArray raw;
};

// The name=value pairs of a query or form text as they are written.
QList<Field> splitPairs(const QByteArray &text)
{
    QList<Field> fields;
    const QList<QByteArray> pairs = text.split('&');
    // Empty pieces, such as those from "&&" or a trailing '&', are skipped.
    for (const QByteArray &pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        if (!pair.isEmpty())
            fields.append({equals < 0 ? pair : pair.left(equals), equals < 0 ? QByteArray() : pair.mid(equals + 1)});
    }
    return fields;
}

// A form decoder's reading of a value: "+" is a blank, then percent-decoding.
QString formDecoded(QByteArray raw)
{
    // raw is taken by value, so replacing '+' leaves the caller's bytes alone.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw.replace('+', ' ')));
}

QMap<QString, QString> decodedFields(const QByteArray &text)
{
    QMap<QString, QString> fields;
    const QList<Field> pairs = splitPairs(text);
    // Names are used as written, without decoding, and a repeated name keeps its last value.
    for (const Field &field : pairs)
        fields.insert(QString::fromUtf8(field.name), formDecoded(field.raw));
    return fields;
}

// The Luhn check: counting from the right, every second digit is doubled, and 9 is taken off any
// result above 9. For "59", 9 stays and 5 doubles to 10, which becomes 1; the sum 10 ends in 0, so
// it passes. An empty text sums to 0 and passes, so callers must check the length first.
bool passesLuhn(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int digit = digits.at(digits.size() - 1 - i).digitValue();
        if (i % 2 == 1) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    return sum % 10 == 0;
}

// The title is escaped here, but head and body go in as given, so callers escape what they put in
// them.
QString html(const QString &title, const QString &body, const QString &head = QString())
{
    return u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"_qs
        + head + u"<title>"_qs + title.toHtmlEscaped()
        + uR"(</title><style>
body { font-family: sans-serif; background: #f2f4f7; color: #1c2430; margin: 0; }
main { max-width: 420px; margin: 0 auto; padding: 20px; }
.gateway { color: #5f6b7a; font-size: 13px; letter-spacing: .04em; text-transform: uppercase; }
.amount { font-size: 28px; font-weight: bold; margin: 4px 0 16px; }
.notice { background: #fdecea; color: #c62828; padding: 10px; border-radius: 6px; }
label { display: block; font-size: 13px; color: #5f6b7a; margin: 12px 0 0; }
input, button { font-family: inherit; }
input { display: block; box-sizing: border-box; width: 100%; font-size: 16px; padding: 10px;
        margin-top: 4px; border: 1px solid #c9d0d9; border-radius: 6px; background: #fff; }
.row { display: flex; gap: 12px; } .row label { flex: 1; }
button, .button { display: block; box-sizing: border-box; width: 100%; margin-top: 20px; padding: 12px;
                  font-size: 16px; border: 0; border-radius: 6px; background: #2e7d32; color: #fff;
                  text-align: center; text-decoration: none; }
.hint { color: #5f6b7a; font-size: 12px; margin-top: 16px; }
</style></head><body><main><p class="gateway">Demo card gateway</p>)"_qs
        + body + u"</main></body></html>\n"_qs;
}

QJsonObject page(int status, const QString &body)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("contentType"), QStringLiteral("text/html; charset=utf-8")},
            {QStringLiteral("body"), body}};
}

QJsonObject refusedPage(const QString &reason)
{
    return page(403, html(QStringLiteral("Payment refused"),
                          u"<h1>The payment cannot be made</h1><p class=\"notice\">"_qs + reason.toHtmlEscaped()
                              + u"</p>"_qs));
}

// A 302 plan: the caller sends the Location header with an empty body.
QJsonObject redirect(const QString &location)
{
    return {{QStringLiteral("status"), 302},
            {QStringLiteral("contentType"), QStringLiteral("text/html; charset=utf-8")},
            {QStringLiteral("headers"), QJsonObject {{QStringLiteral("Location"), location}}},
            {QStringLiteral("body"), QString()}};
}

QString queryOf(const QString &path)
{
    // The query is everything after the first '?'; a path without one has an empty query.
    const qsizetype question = path.indexOf(u'?');
    return question < 0 ? QString() : path.mid(question + 1);
}

} // namespace

// query is kept as the raw signed bytes so that pay can check the signature again; the other
// fields hold decoded values.
struct DemoPaymentPage::Order
{
    QByteArray query;
    QString orderId;
    QString amount;
    QString currency;
    QString accountId;
    QString returnUrl;
};

DemoPaymentPage::DemoPaymentPage(const QJsonObject &merchant)
    : m_merchantId(merchant.value(QStringLiteral("merchantId")).toString())
    , m_privateSecurityKey(merchant.value(QStringLiteral("privateSecurityKey")).toString())
{ }

std::optional<QJsonObject> DemoPaymentPage::answer(const QString &path, const QByteArray &body)
{
    // Paths outside the prefix get no answer here and are left to the caller.
    if (!path.startsWith(kPagePath))
        return std::nullopt;
    const QString rest = path.mid(kPagePath.size());
    // Only a rest of exactly "pay" reads the body; every other page reads its data from the path's
    // query.
    if (rest == QLatin1String("pay"))
        return pay(body);
    const QMap<QString, QString> result = decodedFields(queryOf(path).toUtf8());
    // returnUrl arrives decoded from the query that pay built. It is escaped once and used both
    // for the link and for the five-second refresh.
    if (rest.startsWith(QLatin1String("success/"))) {
        const QString back = result.value(QStringLiteral("returnUrl"));
        const QString link = back.toHtmlEscaped();
        return page(200, html(QStringLiteral("Payment accepted"),
                              u"<h1>Payment accepted</h1><p>Order %1, transaction %2.</p>"
                              "<p>Taking you back to the shop…</p><a class=\"button\" href=\"%3\">Back to the shop</a>"_qs
                                  .arg(result.value(QStringLiteral("OrderId")).toHtmlEscaped(),
                                       result.value(QStringLiteral("TransactionId")).toHtmlEscaped(), link),
                              u"<meta http-equiv=\"refresh\" content=\"5;url=%1\">"_qs.arg(link)));
    }
    if (rest.startsWith(QLatin1String("declined/"))) {
        return page(200, html(QStringLiteral("Payment declined"),
                              u"<h1>Payment declined</h1><p class=\"notice\">The card's bank declined the payment "
                              "of order %1. No money was taken.</p>"
                              "<a class=\"button\" href=\"javascript:history.back()\">Try another card</a>"_qs
                                  .arg(result.value(QStringLiteral("OrderId")).toHtmlEscaped())));
    }
    // What is left for the form page is the bare prefix and the prefix followed directly by a
    // query.
    if (!rest.isEmpty() && !rest.startsWith(u'?'))
        return page(404, html(QStringLiteral("Not found"), QStringLiteral("<h1>Not found</h1>")));
    QString refusal;
    const std::optional<Order> order = readOrder(queryOf(path).toUtf8(), &refusal);
    if (!order)
        return refusedPage(refusal);
    return formPage(*order, QString());
}

std::optional<DemoPaymentPage::Order> DemoPaymentPage::readOrder(const QByteArray &query, QString *refusal) const
{
    // The signature covers the query as written up to the key, as the
    // merchant signed it.
    const qsizetype keyAt = query.indexOf("&SecurityKey=");
    // Without the key there is nothing to check, so the order is refused before any field is read.
    if (keyAt < 0) {
        *refusal = QStringLiteral("The payment address carries no SecurityKey.");
        return std::nullopt;
    }
    const QMap<QString, QString> fields = decodedFields(query);
    if (fields.value(QStringLiteral("MerchantId")) != m_merchantId) {
        *refusal = QStringLiteral("Unknown merchant.");
        return std::nullopt;
    }
    // The hash runs over the raw bytes before "&SecurityKey=", so the field order and
    // percent-encoding must match what the merchant signed. Pairs after the key are not covered.
    const QByteArray expected =
        QCryptographicHash::hash(query.left(keyAt) + "&PrivateSecurityKey=" + m_privateSecurityKey.toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex();
    // toHex gives lowercase hex, so a key written in upper case is refused.
    if (fields.value(QStringLiteral("SecurityKey")).toLatin1() != expected) {
        *refusal = QStringLiteral("Invalid SecurityKey.");
        return std::nullopt;
    }
    // The amount needs a non-zero first digit and exactly two decimals: "150.00" passes, while
    // "150", "150.5" and "0.50" are refused.
    static const QRegularExpression amountForm(QStringLiteral("^[1-9][0-9]*\\.[0-9]{2}$"));
    Order order {query,
                 fields.value(QStringLiteral("OrderId")),
                 fields.value(QStringLiteral("Amount")),
                 fields.value(QStringLiteral("Currency")),
                 fields.value(QStringLiteral("AccountId")),
                 fields.value(QStringLiteral("ReturnUrl"))};
    if (!amountForm.match(order.amount).hasMatch() || order.currency != QLatin1String("RUB")) {
        *refusal = QStringLiteral("Invalid amount.");
        return std::nullopt;
    }
    // StrictMode refuses a malformed address instead of repairing it, and only the https scheme is
    // accepted.
    const QUrl back(order.returnUrl, QUrl::StrictMode);
    if (!back.isValid() || back.scheme() != QLatin1String("https")) {
        *refusal = QStringLiteral("Invalid ReturnUrl.");
        return std::nullopt;
    }
    return order;
}

QJsonObject DemoPaymentPage::formPage(const Order &order, const QString &notice) const
{
    // The same escaped amount text appears in the heading and on the Pay button.
    const QString amount = order.amount.toHtmlEscaped() + u" "_qs + order.currency.toHtmlEscaped();
    QString body = u"<h1>Card payment</h1><p>Order %1 for account %2</p><p class=\"amount\" id=\"Amount\">%3</p>"_qs.arg(
        order.orderId.toHtmlEscaped(), order.accountId.toHtmlEscaped(), amount);
    if (!notice.isEmpty())
        body += u"<p class=\"notice\" id=\"Notice\">"_qs + notice.toHtmlEscaped() + u"</p>"_qs;
    // The hidden Order field holds the escaped raw query. The browser posts it back form-encoded,
    // and pay's decoding restores the original bytes for readOrder.
    body += uR"(<form method="post" action="%1pay">
<input type="hidden" name="Order" value="%2">
<label>Card number<input id="CardNumber" name="CardNumber" inputmode="numeric" autocomplete="cc-number" autofocus></label>
<div class="row"><label>Valid thru<input id="ExpiryDate" name="ExpiryDate" placeholder="MM/YY"></label>
<label>CVC<input id="Cvc" name="Cvc" inputmode="numeric"></label></div>
<label>Cardholder<input id="CardHolder" name="CardHolder"></label>
<button id="Pay" type="submit">Pay %3</button>
</form>
<p class="hint">A demo gateway: no money moves. Any valid card number pays; 4000 0000 0000 0002 is declined.</p>)"_qs
                .arg(kPagePath, QString::fromUtf8(order.query).toHtmlEscaped(), amount);
    return page(200, html(QStringLiteral("Card payment"), body));
}

QJsonObject DemoPaymentPage::pay(const QByteArray &form)
{
    const QMap<QString, QString> fields = decodedFields(form);
    QString refusal;
    // The order is checked again from the posted query, so an edited hidden field fails the
    // signature just as an edited address does.
    const std::optional<Order> order = readOrder(fields.value(QStringLiteral("Order")).toUtf8(), &refusal);
    if (!order)
        return refusedPage(refusal);
    QString card = fields.value(QStringLiteral("CardNumber"));
    // Spaces are removed so that a card typed in groups of four still matches the 13 to 19 digit
    // form.
    card.remove(u' ');
    static const QRegularExpression cardForm(QStringLiteral("^[0-9]{13,19}$"));
    static const QRegularExpression expiryForm(QStringLiteral("^(0[1-9]|1[0-2])/[0-9]{2}$"));
    static const QRegularExpression cvcForm(QStringLiteral("^[0-9]{3,4}$"));
    // The expiry is checked for form only: a month from 01 to 12 and two year digits, with no
    // comparison to any date. A failure shows the form again with a notice and the same order.
    if (!cardForm.match(card).hasMatch() || !passesLuhn(card)
        || !expiryForm.match(fields.value(QStringLiteral("ExpiryDate")).trimmed()).hasMatch()
        || !cvcForm.match(fields.value(QStringLiteral("Cvc")).trimmed()).hasMatch())
        return formPage(*order, QStringLiteral("Check the card number, its date and its CVC."));

    // The number is taken before the decline test, so a declined payment also uses one up.
    const QString transaction = QString::number(m_nextTransaction++);
    // Only OrderId is percent-encoded; Amount has already passed its digits-and-dot form in
    // readOrder.
    const QString outcome = u"TransactionId=%1&OrderId=%2&Amount=%3&Currency=%4"_qs.arg(
        transaction, QString::fromLatin1(QUrl::toPercentEncoding(order->orderId)), order->amount, order->currency);
    if (card == QLatin1String(declinedCard))
        return redirect(kPagePath + u"declined/?"_qs + outcome + u"&ErrorCode=3"_qs);
    // returnUrl is percent-encoded so that its own query survives inside this one, and the success
    // branch of answer decodes it back.
    return redirect(kPagePath + u"success/?"_qs + outcome + u"&returnUrl="_qs
                    + QString::fromLatin1(QUrl::toPercentEncoding(order->returnUrl)));
}
