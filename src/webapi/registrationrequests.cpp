/*
 * Builds the parameters of the self-registration calls and reads their answers. Every call sends
 * the product's owner key; the phone and SMS calls send the number and, where needed, the code,
 * and the form calls send the customer's fields. Each refusal reader ends through endWithOwnError
 * and then emits its own error signal. Because of that, neither the interceptor nor the base's
 * error(int, QString) sees the refusal, and the base's finished() is suppressed.
 */
#include "registrationrequests.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"
#include "osdetector.h"
#include "ownerkey.h"
#include "webapilog.h"

namespace JsonRpcApi::v2 {

void ValidateRegisterPhoneNumberReply::readError(const QJsonObject &errorObject)
{
    const int code = errorCodeOf(errorObject);
    const QJsonObject data = errorObject.value(QLatin1String("data")).toObject();
    QString dataCode;
    QString dataAttribute;
    // The reason and field are taken only for "invalid params" with both "code" and "attribute" in
    // data. Otherwise the reason stays empty and the server's message fills the attribute: a code
    // 5 refusal with message "Busy" gives error(5, "", "Busy").
    if (code == ErrorCode::InvalidParams && data.contains(QLatin1String("code"))
        && data.contains(QLatin1String("attribute"))) {
        dataCode = readText(data, QLatin1String("code"));
        dataAttribute = readText(data, QLatin1String("attribute"));
    } else {
        dataAttribute = readText(errorObject, QLatin1String("message"));
    }
    qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "refused with code" << code << dataCode << dataAttribute;
    // Marks the answer failed before the three-argument error, so the base emits no finished()
    // after it.
    endWithOwnError();
    Q_EMIT error(code, dataCode, dataAttribute);
}

void ValidateZELBCustomerReply::readResult(const QJsonObject &result)
{
    // A yes is left to the base's finished(). Anything else marks the answer failed and goes out
    // as error with the protocol code and no fields, not as the base's error(int, QString).
    if (checkSuccess(result))
        return;
    qCWarning(lcWebApi) << Q_FUNC_INFO << "validation not confirmed";
    endWithOwnError();
    Q_EMIT error(ErrorCode::ProtocolError, QMap<QString, QString>());
}

void ValidateZELBCustomerReply::readError(const QJsonObject &errorObject)
{
    const int code = errorCodeOf(errorObject);
    // The map from field to reason comes from readFieldErrors, and it is logged with the code
    // before it is emitted.
    const QMap<QString, QString> fields = readFieldErrors(errorObject);
    logFieldErrors(Q_FUNC_INFO, code, fields);
    endWithOwnError();
    Q_EMIT error(code, fields);
}

void RegisterZELBCustomerReply::readResult(const QJsonObject &result)
{
    // The token is read as text, and the base's parameterless finished() follows it.
    Q_EMIT finished(readText(result, QLatin1String("registerToken")));
}

void RegisterZELBCustomerReply::readError(const QJsonObject &errorObject)
{
    const int code = errorCodeOf(errorObject);
    const QMap<QString, QString> fields = readFieldErrors(errorObject);
    logFieldErrors(Q_FUNC_INFO, code, fields);
    endWithOwnError();
    Q_EMIT error(code, fields);
}

QJsonObject ValidateRegisterPhoneNumber::paramsJson() const
{
    return {{QStringLiteral("owner_key"), ownerKey()}, {QStringLiteral("phone_number"), m_phoneNumber}};
}

QJsonObject SendSMSCheckCode::paramsJson() const
{
    return {{QStringLiteral("owner_key"), ownerKey()}, {QStringLiteral("phone_number"), m_phoneNumber}};
}

QJsonObject VerifySMSCheckCode::paramsJson() const
{
    return {{QStringLiteral("owner_key"), ownerKey()},
            {QStringLiteral("phone_number"), m_phoneNumber},
            {QStringLiteral("check_code"), m_checkCode}};
}

ValidateZELBCustomer::ValidateZELBCustomer(const QString &fullName, const QString &login,
                                           const QString &password, const QString &phoneNumber,
                                           const QString &checkCode)
    : m_fullName(fullName)
    , m_login(login)
    , m_password(password)
    , m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
{ }

QJsonObject ValidateZELBCustomer::paramsJson() const
{
    return {{QStringLiteral("fio"), m_fullName},         {QStringLiteral("login"), m_login},
            {QStringLiteral("password"), m_password},    {QStringLiteral("phone_number"), m_phoneNumber},
            {QStringLiteral("check_code"), m_checkCode}, {QStringLiteral("owner_key"), ownerKey()}};
}

RegisterZELBCustomer::RegisterZELBCustomer(const QString &login, const QString &password,
                                           const QString &phoneNumber, const QString &checkCode,
                                           const QString &bundleName, const QString &deviceToken,
                                           const QString &googleId)
    : m_login(login)
    , m_password(password)
    , m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
    , m_bundleName(bundleName)
    , m_deviceToken(deviceToken)
    , m_googleId(googleId)
{ }

QJsonObject RegisterZELBCustomer::paramsJson() const
{
    // google_id is always sent, even when empty, while device_token is added only when it is
    // non-empty. device_type is what OsDetector reports for this system.
    QJsonObject params {{QStringLiteral("owner_key"), ownerKey()},
                        {QStringLiteral("login"), m_login},
                        {QStringLiteral("password"), m_password},
                        {QStringLiteral("phone_number"), m_phoneNumber},
                        {QStringLiteral("check_code"), m_checkCode},
                        {QStringLiteral("bundle_name"), m_bundleName},
                        {QStringLiteral("device_type"), OsDetector().GetOsType()},
                        {QStringLiteral("google_id"), m_googleId}};
    if (!m_deviceToken.isEmpty())
        params.insert(QStringLiteral("device_token"), m_deviceToken);
    return params;
}

} // namespace JsonRpcApi::v2
