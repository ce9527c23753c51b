#include "accountrequests.h"

#include "jsonvaluereaders.h"
#include "productapplicationsettings.h"
#include "webapilog.h"

#include <QRegularExpression>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {

QString textOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// The workplace id as the decimal text of a 64-bit id. An answer without one
// gives "0"; an id that is there but not a whole non-negative number is refused.
QString workplaceIdText(const QJsonObject &info)
{
    const QJsonValue value = info.value(QStringLiteral("workplace_id"));
    if (value.isUndefined() || value.isNull()) {
        qCWarning(lcWebApi) << Q_FUNC_INFO << "detected invalid worplace_id";
        return QStringLiteral("0");
    }
    const std::optional<qint64> id = readId(value);
    if (!id)
        throw std::runtime_error("invalid workplace_id");
    return QString::number(*id);
}

} // namespace

QString GetSipPasswordReply::operatorSipLoginHost()
{
    return QStringLiteral("sipauth.zel.invalid");
}

void GetSipPasswordReply::readResult(const QJsonObject &result)
{
    static const QRegularExpression pattern(QStringLiteral("^(?<account>.+)@(?<domain>.+)$"));
    const QString sipId = textOf(result, "sip_id");
    const QString password = textOf(result, "password");
    // Without both there is no line to register, and an empty identity must
    // never replace the one the account holds.
    if (sipId.isEmpty() || password.isEmpty())
        throw std::runtime_error("the answer holds no SIP identity");
    const QRegularExpressionMatch match = pattern.match(sipId);
    if (!match.hasMatch()) {
        const QString domain = ProductApplicationSettings::instance()
                                   ->pValueP(ProductApplicationSettings::SipDomain, QString())
                                   .toString();
        Q_EMIT finished(sipId, domain, password);
        return;
    }
    const QString account = match.captured(QStringLiteral("account"));
    const QString domain = match.captured(QStringLiteral("domain"));
    if (domain == operatorSipLoginHost())
        Q_EMIT finished(account, domain + QStringLiteral(":5075"), password);
    else
        Q_EMIT finished(account, domain, password);
}

void GetAccountInfoReply::readResult(const QJsonObject &result)
{
    // An answer without the record is no account information: read as one,
    // it would make every account an employee without a name or numbers.
    const QJsonValue infoValue = result.value(QStringLiteral("accountInfo"));
    if (!infoValue.isObject())
        throw std::runtime_error("the answer holds no account information");
    const QJsonObject info = infoValue.toObject();
    const QString workplaceId = workplaceIdText(info);
    const QDateTime creationDate =
        QDateTime::fromString(textOf(info, "creation_date"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    auto record = KovAccountInfoPtr_t::create(
        KovAccountType::fromString(textOf(info, "user_type")),
        KovCustomerType::fromString(textOf(info, "customer_type")), textOf(info, "name"),
        textOf(info, "cli_number"), textOf(info, "phone_number"), textOf(info, "dial_id"),
        textOf(info, "position"), textOf(info, "personal_account"), textOf(info, "personal_account_status"),
        workplaceId, textOf(info, "scheme_type"), textOf(info, "sip_number"),
        textOf(info, "softphone_number"), textOf(info, "fmc_number"), creationDate, info);
    Q_EMIT finished(record);
}

void BalanceReply::readResult(const QJsonObject &result)
{
    // A balance that cannot be read is an error, never a balance of 0.
    const std::optional<double> balance = readAmount(result.value(QStringLiteral("balance")));
    if (!balance)
        throw std::runtime_error("invalid balance");
    Q_EMIT finished(static_cast<float>(*balance), textOf(result, "currency"));
}

void GetIMAuthReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(textOf(result, "authString"), textOf(result, "login"), textOf(result, "password"));
}

GetIMAuth::GetIMAuth(const QString &globalId, const QString &name, int platform)
    : m_globalId(globalId)
    , m_name(name)
    , m_platform(platform)
{ }

QJsonObject GetIMAuth::paramsJson() const
{
    QJsonObject params = RequestRoot::paramsJson();
    params.insert(QStringLiteral("globalId"), m_globalId);
    params.insert(QStringLiteral("name"), m_name);
    params.insert(QStringLiteral("platform"), m_platform);
    return params;
}

} // namespace JsonRpcApi::v2
