/*
 * Carries one gateway call from request to report. request() and data() build the POST from the
 * subclass's endpoint and parameters. The network manager then hands the finished reply to
 * onNetworkProcessFinished, and process() finds the first error or transaction element and passes
 * its fields to readError or readResult. Every outcome goes through reportError or claimReport,
 * whose m_reported flag lets a call report only once.
 */
#include "payonlineresponsebase.h"

#include "errorcodes.h"
#include "webapilog.h"

#include <QNetworkReply>
#include <QSet>
#include <QXmlStreamReader>

namespace XmlRpcApi {

namespace {

// Answer fields whose values say nothing about the payer or the merchant.
bool isPlainAnswerField(const QString &name)
{
    // Only these answer fields are logged with their values. The set is built once, on first use.
    static const QSet<QString> plain = {QStringLiteral("id"),     QStringLiteral("operation"),
                                        QStringLiteral("result"), QStringLiteral("status"),
                                        QStringLiteral("code"),   QStringLiteral("errorCode"),
                                        QStringLiteral("message")};
    return plain.contains(name);
}

QString describeAnswer(const QMap<QString, QString> &answer)
{
    QStringList fields;
    for (auto it = answer.begin(); it != answer.end(); ++it)
        fields.append(isPlainAnswerField(it.key()) ? it.key() + QLatin1Char('=') + it.value() : it.key());
    return fields.join(QLatin1Char(' '));
}

} // namespace

PayOnlineResponseBase::PayOnlineResponseBase(QObject *parent)
    : QObject(parent)
{ }

PayOnlineResponseBase::~PayOnlineResponseBase() = default;

// The default for a call that expects no transaction: it answers with a protocol error.
void PayOnlineResponseBase::readResult(const QMap<QString, QString> &)
{
    reportError(JsonRpcApi::ErrorCode::ProtocolError, QStringLiteral("Unexpected gateway transaction"));
}

// The default for a call that expects no error element: it answers with a protocol error.
void PayOnlineResponseBase::readError(const QMap<QString, QString> &)
{
    reportError(JsonRpcApi::ErrorCode::ProtocolError, QStringLiteral("Unexpected gateway error"));
}

QNetworkRequest PayOnlineResponseBase::request() const
{
    QUrl url = baseUrl();
    // The query is stripped from the endpoint, so the parameters travel only in the form body.
    url.setQuery(QString());
    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader(QByteArrayLiteral("User-Agent"), QByteArrayLiteral("ZEL-XML-REQUESTER"));
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             QByteArrayLiteral("application/x-www-form-urlencoded"));
    return networkRequest;
}

QByteArray PayOnlineResponseBase::data() const
{
    // Fully decoded first, so each name and value is percent-encoded exactly once below, and an
    // already escaped value is not escaped twice.
    QList<std::pair<QString, QString>> fields = params().queryItems(QUrl::FullyDecoded);
    fields.append({QStringLiteral("ContentType"), QStringLiteral("xml")});
    QList<QByteArray> pairs;
    QStringList names;
    for (const auto &[name, value] : std::as_const(fields)) {
        // toPercentEncoding leaves only letters, digits and "-._~" as they are, so "a b+c" becomes
        // "a%20b%2Bc".
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
        names.append(name);
    }
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << "form fields:" << names.join(QLatin1Char(' '));
    return pairs.join('&');
}

void PayOnlineResponseBase::onNetworkProcessFinished(QNetworkReply *response)
{
    // A failed exchange logs its error and every response header.
    if (response->error() != QNetworkReply::NoError) {
        qCDebug(lcWebApi) << Q_FUNC_INFO << "Network error: " << response->error();
        const auto headers = response->rawHeaderPairs();
        for (const auto &[name, value] : headers)
            qCDebug(lcWebApi).noquote() << QString::fromLatin1(name + ':' + value);
    }
    // A readable reply is parsed even after a network error, because its body may still carry the
    // gateway's decision. If process() finds no decision, it falls back to the network error.
    if (response->isReadable()) {
        process(response);
        return;
    }
    qCDebug(lcWebApi) << Q_FUNC_INFO << response->error() << response->errorString();
    // An unreadable reply reports the network's error code and text.
    reportError(response->error(), response->errorString());
}

void PayOnlineResponseBase::onNetworkProcessNotFinished(QNetworkReply *)
{
    qCDebug(lcWebApi) << Q_FUNC_INFO << " request not finished error";
    reportError(JsonRpcApi::ErrorCode::ProtocolError, QStringLiteral("Not finished request error!"));
}

void PayOnlineResponseBase::onNotSent(const QString &reason)
{
    qCWarning(lcWebApi) << Q_FUNC_INFO << reason;
    // A call that could not be posted is reported as an invalid argument.
    reportError(JsonRpcApi::ErrorCode::InvalidArgument, reason);
}

void PayOnlineResponseBase::process(QNetworkReply *response)
{
    // The whole body is read at once, and the reply is not read again afterwards.
    QXmlStreamReader reader(response->readAll());
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // The first error or transaction element decides the outcome, and nothing after it is
        // checked for another decision.
        if (reader.name() == QLatin1String("error")) {
            readError(parseData(reader));
            return;
        }
        if (reader.name() == QLatin1String("transaction")) {
            readResult(parseData(reader));
            return;
        }
    }
    // Reached when the document ended, or failed to parse, before either element appeared.
    qCWarning(lcWebApi) << Q_FUNC_INFO << "no decision in the gateway's answer" << reader.errorString();
    // A failed exchange without a readable answer is the network's failure.
    if (response->error() != QNetworkReply::NoError)
        reportError(response->error(), response->errorString());
    else
        reportError(JsonRpcApi::ErrorCode::ProtocolError, QStringLiteral("Unreadable gateway answer"));
}

QMap<QString, QString> PayOnlineResponseBase::parseData(QXmlStreamReader &reader) const
{
    QMap<QString, QString> answer;
    // Moves past the start tag where the caller stopped.
    reader.readNext();
    while (!reader.atEnd() && !reader.hasError()) {
        // Each start tag takes the text token right after it. <id>7</id> gives id = "7", and an
        // empty <message/> gives an empty text. The scan runs to the end of the document, not just
        // to the end of the current element.
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            reader.readNext();
            answer.insert(name, reader.isCharacters() ? reader.text().toString() : QString());
            // There is no extra step here: if the token after a start tag is another start tag,
            // the next loop iteration handles it.
            continue;
        }
        reader.readNext();
    }
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << describeAnswer(answer);
    return answer;
}

void PayOnlineResponseBase::reportError(int code, const QString &message)
{
    // A second report of either kind is dropped.
    if (!claimReport())
        return;
    Q_EMIT error(code, message);
}

bool PayOnlineResponseBase::claimReport()
{
    if (m_reported)
        return false;
    m_reported = true;
    return true;
}

} // namespace XmlRpcApi
