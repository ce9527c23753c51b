/*
 * Builds the parameters of the avatar requests and turns the server's results into the reply
 * signals. The picture and its hash are read as Latin-1 bytes.
 */
#include "ownavatarrequests.h"

#include <QJsonObject>

namespace JsonRpcApi::v2 {

namespace {
QByteArray latin1Member(const QJsonObject &object, QLatin1String key)
{
    // A missing or non-string member gives empty bytes instead of an error.
    return object.value(key).toString().toLatin1();
}
} // namespace

QJsonObject WorkplaceIdRequest::workplaceIdParams() const
{
    // An id of zero or below sends no parameters at all.
    if (m_workplaceId <= 0)
        return {};
    return {{QStringLiteral("workplace_id"), m_workplaceId}};
}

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
    readErrorAsServerWrote(error);
}

void RemoveAvatarReply::readError(const QJsonObject &error)
{
    readErrorAsServerWrote(error);
}

QJsonObject SetAvatar::paramsJson() const
{
    // The bytes are read back as Latin-1 text, so base64 goes out unchanged.
    return {{QStringLiteral("avatarEncoded"), QString::fromLatin1(m_avatarEncoded)}};
}

} // namespace JsonRpcApi::v2
