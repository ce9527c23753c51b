/*
 * Builds the getToken request from the owner key and the credentials, and reads the answer into a
 * token and a billing location.
 */
#include "gettoken.h"

#include "ownerkey.h"
#include "productapplicationsettings.h"

#include <stdexcept>

namespace JsonRpcApi::v2 {

GetToken::GetToken(const QString &userName, const QString &password, bool providerFlag)
    : m_userName(userName)
    , m_password(password)
    , m_providerFlag(providerFlag)
{ }

QString GetToken::methodName() const
{
    return QStringLiteral("getToken");
}

QString GetToken::urlSuffix() const
{
    return UrlSuffix::getToken();
}

QJsonObject GetToken::paramsJson() const
{
    return QJsonObject {{QStringLiteral("owner_key"), ownerKey()},
                        {QStringLiteral("username"), m_userName},
                        {QStringLiteral("password"), m_password}};
}

void GetTokenReply::readResult(const QJsonObject &result)
{
    const QString token = result.value(QStringLiteral("token")).toString();
    // An answer without a non-empty token is an error, thrown before tokenReceived.
    if (token.isEmpty())
        throw std::runtime_error("invalid token");
    QString location = result.value(QStringLiteral("location")).toString();
    // The location falls back to the ApiLocation setting, and then to "zel" if the setting holds
    // an empty text, so tokenReceived never carries an empty location.
    if (location.isEmpty()) {
        location = ProductApplicationSettings::instance()
                       ->pValueP(ProductApplicationSettings::ApiLocation, QStringLiteral("zel"))
                       .toString();
        if (location.isEmpty())
            location = QStringLiteral("zel");
    }
    Q_EMIT tokenReceived(token, location);
}

} // namespace JsonRpcApi::v2
