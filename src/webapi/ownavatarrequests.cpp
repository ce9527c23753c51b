#include "ownavatarrequests.h"

#include "webapilog.h"

#include <QJsonObject>

namespace JsonRpcApi::v2 {

namespace {
QByteArray latin1Member(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString().toLatin1();
}
} // namespace

void GetAvatarReply::readResult(const QJsonObject &result)
{
    emit finished(latin1Member(result, QLatin1String("avatarEncoded")),
                  latin1Member(result, QLatin1String("avatarHash")));
}

void GetAvatarHashReply::readResult(const QJsonObject &result)
{
    emit finished(latin1Member(result, QLatin1String("avatarHash")));
}

void SetAvatarReply::readResult(const QJsonObject &result)
{
    emit finished(latin1Member(result, QLatin1String("avatarHash")));
}

void SetAvatarReply::readError(const QJsonObject &error)
{
    if (isTokenInvalidError(error)) {
        SecureReplyBase::readError(error);
        return;
    }
    const int code = error.value(QLatin1String("code")).toInt(0);
    const QString message = error.value(QLatin1String("message")).toString();
    qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "avatarSet refused with code" << code << message;
    reportError(code, message);
}

QJsonObject SetAvatar::paramsJson() const
{
    return {{QStringLiteral("avatarEncoded"), QString::fromLatin1(m_avatar)}};
}

} // namespace JsonRpcApi::v2
