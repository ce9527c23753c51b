/*
 * Turns the answers of the customer methods into signals. The status object becomes a bit set of
 * CustomerStatusFlag, the services object is passed on as it came, the caller-number variants
 * become a list of texts, and the number setter only checks for success. In each reply, readResult
 * is the one step that reads the result, and a thrown runtime_error stops it before any signal is
 * emitted.
 */
#include "customerrequests.h"

#include "errorcodes.h"

#include <QJsonArray>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {
// A status member may come as a boolean, a number or a text.
bool flagSet(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Any nonzero number counts, so 2 or 0.5 sets the flag.
    if (value.isDouble())
        return value.toDouble() != 0;
    // Example: " 1", "TRUE" and "true" count as set; "yes", "2" and an empty text do not.
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}
} // namespace

void GetCustomerStatusReply::readResult(const QJsonObject &result)
{
    const QJsonValue statusValue = result.value(QStringLiteral("status"));
    if (statusValue.isUndefined())
        throw std::runtime_error("status field not found in reply");
    if (!statusValue.isObject())
        throw std::runtime_error("invalid type of status field in reply");
    const QJsonObject status = statusValue.toObject();
    const std::pair<const char *, CustomerStatusFlag> members[] = {{"test", Test},
                                                                   {"contract", Contract},
                                                                   {"active", Active},
                                                                   {"block", Block},
                                                                   {"fin_block", FinBlock}};
    // Example: with only "test" and "active" set, flags ends as 1 | 4 = 5.
    quint32 flags = 0;
    for (const auto &[name, flag] : members) {
        // A status without one of its flags is not a status: a missing
        // "block" must not pass for an unblocked customer.
        if (!status.contains(QLatin1String(name)))
            throw std::runtime_error("received incomplete status");
        if (flagSet(status.value(QLatin1String(name))))
            flags |= flag;
    }
    Q_EMIT finished(flags);
}

void GetAccountServicesReply::readResult(const QJsonObject &result)
{
    Q_EMIT receivedServices(result);
}

void GetDefinedNumbersReply::readResult(const QJsonObject &result)
{
    QList<QString> numbers;
    // A missing or non-array "cliVariants" gives an empty list, and an element that is not a text
    // becomes an empty string.
    const QJsonArray variants = result.value(QStringLiteral("cliVariants")).toArray();
    for (const QJsonValue &variant : variants)
        numbers.append(variant.toString());
    Q_EMIT finished(numbers);
}

void SetDefinedNumberReply::readResult(const QJsonObject &result)
{
    if (!checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QString());
}

SetDefinedNumber::SetDefinedNumber(const QString &number)
    : m_number(number)
{ }

QJsonObject SetDefinedNumber::paramsJson() const
{
    // Starts from the base's parameters, so the number is added to them rather than replacing
    // them.
    QJsonObject params = RequestRoot::paramsJson();
    params.insert(QStringLiteral("number"), m_number);
    return params;
}

} // namespace JsonRpcApi::v2
