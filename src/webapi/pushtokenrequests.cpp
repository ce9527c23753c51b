/*
 * Reads the answers of the push token calls and builds the registration variant's parameters. The
 * secured reply keeps the server's own error text, and the registration reply reports the code and
 * message of its error object.
 */
#include "pushtokenrequests.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"

namespace JsonRpcApi::v2::PushToken {

void BaseReply::readError(const QJsonObject &error)
{
    readErrorAsServerWrote(error);
}

} // namespace JsonRpcApi::v2::PushToken

namespace JsonRpcApi::v2::PushToken::Registration {

void BaseReply::readResult(const QJsonObject &result)
{
    if (checkSuccess(result))
        Q_EMIT ok();
    else
        reportError(ErrorCode::ProtocolError, QString());
}

void BaseReply::readError(const QJsonObject &error)
{
    reportError(errorCodeOf(error), readText(error, QLatin1String("message")));
}

QJsonObject Base::paramsJson() const
{
    QJsonObject params {{QStringLiteral("register_token"), m_registerToken}};
    // Without a device token the call carries only register_token; device_type "desktop" goes only
    // with a token.
    if (!m_deviceToken.isEmpty()) {
        params.insert(QStringLiteral("device_token"), m_deviceToken);
        params.insert(QStringLiteral("device_type"), QStringLiteral("desktop"));
    }
    return params;
}

} // namespace JsonRpcApi::v2::PushToken::Registration
