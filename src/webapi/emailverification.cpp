/*
 * Reads the answer to the email check. A success becomes validated(), and a refusal is logged and
 * ended as this reply's own error, carrying either the reason and field or the server's message.
 */
#include "emailverification.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"
#include "ownerkey.h"
#include "webapilog.h"

namespace JsonRpcApi::v2 {

void VerifyEmailAddressReply::readResult(const QJsonObject &result)
{
    if (checkSuccess(result))
        Q_EMIT validated();
}

void VerifyEmailAddressReply::readError(const QJsonObject &errorObject)
{
    const int code = errorCodeOf(errorObject);
    const QJsonObject data = errorObject.value(QLatin1String("data")).toObject();
    QString reason;
    QString detail;
    // Both members must be there; an invalid-params error without them falls back to the server's
    // message, with an empty reason.
    if (code == ErrorCode::InvalidParams && data.contains(QLatin1String("code"))
        && data.contains(QLatin1String("attribute"))) {
        reason = readText(data, QLatin1String("code"));
        detail = readText(data, QLatin1String("attribute"));
    } else {
        detail = readText(errorObject, QLatin1String("message"));
    }
    qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "refused with code" << code << reason << detail;
    endWithOwnError();
    Q_EMIT error(code, reason, detail);
}

QJsonObject VerifyEmailAddress::paramsJson() const
{
    return {{QStringLiteral("owner_key"), ownerKey()}, {QStringLiteral("login"), m_login}};
}

} // namespace JsonRpcApi::v2
