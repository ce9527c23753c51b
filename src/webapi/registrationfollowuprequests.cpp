/*
 * Builds the parameters of the follow-up calls after registration and reads their answers. Every
 * call sends the owner key, and all but the one that sends a login and password send the
 * registration token.
 */
#include "registrationfollowuprequests.h"

#include "errorcodes.h"
#include "jsonvaluereaders.h"
#include "osdetector.h"
#include "ownerkey.h"

namespace JsonRpcApi::v2 {

void AddZELBCustomerToCRMReply::readResult(const QJsonObject &result)
{
    // Nothing is emitted on a yes: the base follows with finished(). A no is reported as the
    // protocol error, which also keeps that finished() from going out.
    if (!checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QString());
}

void AddNumberToZELBCustomerReply::readResult(const QJsonObject &result)
{
    if (!checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QString());
}

void GetZELBCustomerRegistrationTokenReply::readResult(const QJsonObject &result)
{
    // finished(QString) carries the token read as text, and the base's parameterless finished()
    // follows it.
    Q_EMIT finished(readText(result, QLatin1String("registerToken")));
}

void GetZELBCustomerRegistrationStatusReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(readText(result, QLatin1String("status")));
}

QJsonObject AddZELBCustomerToCRM::paramsJson() const
{
    // deviceType is whatever OsDetector reports for this system.
    return {{QStringLiteral("registerToken"), m_registerToken},
            {QStringLiteral("deviceType"), OsDetector().GetOsType()},
            {QStringLiteral("owner_key"), ownerKey()}};
}

QJsonObject AddNumberToZELBCustomer::paramsJson() const
{
    return {{QStringLiteral("registerToken"), m_registerToken},
            {QStringLiteral("number"), m_number},
            {QStringLiteral("owner_key"), ownerKey()}};
}

QJsonObject GetZELBCustomerRegistrationToken::paramsJson() const
{
    return {{QStringLiteral("login"), m_login},
            {QStringLiteral("password"), m_password},
            {QStringLiteral("owner_key"), ownerKey()}};
}

QJsonObject GetZELBCustomerRegistrationStatus::paramsJson() const
{
    return {{QStringLiteral("registerToken"), m_registerToken}, {QStringLiteral("owner_key"), ownerKey()}};
}

} // namespace JsonRpcApi::v2
