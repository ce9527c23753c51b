/*
 * Plays the gateway's answer to one form POST. The form is decoded into fields and checked in a
 * fixed order: content type, merchant, signature, then amount. The first check that fails decides
 * the answer, which is an XML plan whose status, content type and body the caller sends.
 * Transaction ids come from a counter that is kept across calls.
 */
#include "demogateway.h"

#include <QCryptographicHash>
#include <QList>
#include <QMap>
#include <QStringList>

namespace {

// A form decoder's reading: "+" is a blank, then percent-decoding.
QMap<QString, QString> decodeForm(const QByteArray &form)
{
    // A repeated field name keeps its last value, because QMap::insert replaces; a piece without
    // '=' is dropped.
    QMap<QString, QString> fields;
    const QList<QByteArray> pairs = form.split('&');
    for (QByteArray pair : pairs) {
        // '+' becomes a blank before the split at '=' and before percent-decoding, so an encoded
        // %2B still comes out as a plus.
        pair.replace('+', ' ');
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(equals))),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(equals + 1))));
    }
    return fields;
}

QJsonObject xml(const QString &body)
{
    return {{QStringLiteral("status"), 200},
            {QStringLiteral("contentType"), QStringLiteral("text/xml")},
            {QStringLiteral("body"), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_qs + body}};
}

QJsonObject gatewayError(int code, const QString &message)
{
    return xml(u"<error><code>%1</code><message>%2</message></error>"_qs.arg(code).arg(message));
}

} // namespace

DemoGateway::DemoGateway(const QJsonObject &merchant)
    : m_path(merchant.value(QStringLiteral("path")).toString())
    , m_merchantId(merchant.value(QStringLiteral("merchantId")).toString())
    , m_privateSecurityKey(merchant.value(QStringLiteral("privateSecurityKey")).toString())
{ }

QJsonObject DemoGateway::answer(const QByteArray &form)
{
    const QMap<QString, QString> fields = decodeForm(form);
    if (fields.value(QStringLiteral("ContentType")) != QLatin1String("xml"))
        return {{QStringLiteral("status"), 400}, {QStringLiteral("body"), QStringLiteral("unsupported")}};
    if (fields.value(QStringLiteral("MerchantId")) != m_merchantId)
        return gatewayError(2, QStringLiteral("Unknown merchant"));

    // The signed text is name=value pairs of the decoded fields in this fixed order, with missing
    // fields as empty values, then the private key, all joined with '&'. Its MD5 is compared as
    // lowercase hex.
    QStringList signedPairs;
    for (const char *name : {"MerchantId", "OrderId", "Amount", "Currency", "PaymentToken"})
        signedPairs.append(QLatin1String(name) + QLatin1Char('=') + fields.value(QLatin1String(name)));
    signedPairs.append(u"PrivateSecurityKey="_qs + m_privateSecurityKey);
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(signedPairs.join(QLatin1Char('&')).toUtf8(), QCryptographicHash::Md5)
            .toHex());
    if (fields.value(QStringLiteral("SecurityKey")) != expected)
        return gatewayError(3, QStringLiteral("Invalid SecurityKey"));
    // A non-numeric Amount reads as 0, so it is also refused with code 4.
    if (fields.value(QStringLiteral("Amount")).toDouble() <= 0)
        return gatewayError(4, QStringLiteral("Invalid amount"));

    // The id is taken before the decline test, so a declined payment also uses up a number.
    const int id = m_nextTransaction++;
    if (fields.value(QStringLiteral("PaymentToken")) == QLatin1String("declined"))
        return xml(
            u"<transaction><id>%1</id><operation>Auth</operation><result>Error</result>"
            "<code>6001</code><status>Declined</status><errorCode>3</errorCode></transaction>"_qs.arg(id));
    return xml(u"<transaction><id>%1</id><operation>Auth</operation><result>Ok</result>"
               "<code>200</code><status>Pending</status><errorCode>0</errorCode></transaction>"_qs.arg(id));
}
