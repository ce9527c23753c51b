/*
 * Reads the blacklist answers and builds the parameters of the blacklist changes.
 * BlackListReplyBase turns an error object into tokenExpired or an error signal, and a verdict
 * into confirm or error. The list replies log the answer, redacted, and emit the numbers as
 * strings.
 */
#include "blacklistrequests.h"

#include "fielderrors.h"
#include "jsonrpcdebugchecker.h"
#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonDocument>
#include <QNetworkReply>

namespace JsonRpcApi::v2 {

namespace {
QList<QString> texts(const QJsonArray &array)
{
    QList<QString> list;
    list.reserve(array.size());
    // A non-string element becomes an empty string, so the list keeps the array's length.
    for (const QJsonValue &element : array)
        list.append(element.toString());
    return list;
}

// An answer's part for the log, secrets redacted as in every other dump.
QString forLog(const QJsonValue &value)
{
    const QJsonValue shown = redactedForLog(QString(), value);
    const QJsonDocument document =
        shown.isArray() ? QJsonDocument(shown.toArray()) : QJsonDocument(shown.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}
} // namespace

BlackListReplyBase::BlackListReplyBase()
{
    // Relays each error ReplyBase reports through the error signal called here.
    connect(this, &ReplyBase::error, this,
            [this](int code, const QString &message) { Q_EMIT error(code, message); });
}

void BlackListReplyBase::readError(const QJsonObject &errorObject)
{
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << forLog(errorObject);
    // An invalid token emits only tokenExpired, with no error.
    if (isTokenInvalidError(errorObject)) {
        Q_EMIT tokenExpired();
        return;
    }
    endWithOwnError();
    Q_EMIT error(errorCodeOf(errorObject), readText(errorObject, QLatin1String("message")));
}

void BlackListReplyBase::readVerdict(const QJsonObject &result)
{
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << forLog(result);
    // A missing or non-boolean success reads as false and ends in error 1.
    if (result.value(QLatin1String("success")).toBool(false)) {
        confirm();
        return;
    }
    endWithOwnError();
    Q_EMIT error(1, QStringLiteral("Unsuccessful response"));
}

void GetBlackListForAllNumbersReply::readResult(const QJsonObject &result)
{
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << forLog(result);
    QMap<QString, QList<QString>> blackLists;
    // Each member name keys its list; a value that is not an array gives an empty list.
    for (auto it = result.begin(); it != result.end(); ++it)
        blackLists.insert(it.key(), texts(it.value().toArray()));
    Q_EMIT finished(blackLists);
}

void GetBlackListByNumberReply::readResult(const QJsonArray &result)
{
    qCDebug(lcWebApi).noquote() << Q_FUNC_INFO << forLog(result);
    Q_EMIT finished(texts(result));
}

QJsonObject AddToBlackListByNumbers::paramsJson() const
{
    return {{QStringLiteral("mask"), m_mask},
            {QStringLiteral("numbers"), QJsonArray::fromStringList(m_numbers)}};
}

RemoveFromBlackListByNumber::RemoveFromBlackListByNumber(const QString &number, const QStringList &masks)
    : m_number(number)
    , m_masks(masks)
{
    // A service-unavailable network error makes this request be sent again.
    addNetworkErrorsForResend({QNetworkReply::ServiceUnavailableError});
}

QJsonObject RemoveFromBlackListByNumber::paramsJson() const
{
    return {{QStringLiteral("masks"), QJsonArray::fromStringList(m_masks)},
            {QStringLiteral("number"), m_number}};
}

} // namespace JsonRpcApi::v2
