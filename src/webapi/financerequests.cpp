/*
 * Reads the finance answers: the debt amount with its currency, the payment list as Payment
 * objects, and the contract and block states as booleans. An unreadable debt is thrown as an
 * error, while unreadable payments are skipped one by one.
 */
#include "financerequests.h"

#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonArray>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {
// Milliseconds since the epoch as a whole non-negative JSON number or text of digits.
std::optional<qint64> readMilliseconds(const QJsonValue &value)
{
    // Rests on readId: a negative number, a fraction or a text with anything but ASCII digits
    // gives no time.
    return readId(value);
}
} // namespace

void GetFinancialDebtReply::readResult(const QJsonObject &result)
{
    const std::optional<double> debt = readAmount(result.value(QLatin1String("need_pay")));
    if (!debt)
        throw std::runtime_error("invalid need_pay");
    Q_EMIT finished(static_cast<float>(*debt), readText(result, QLatin1String("currency")));
}

void GetPaymentHistoryReply::readResult(const QJsonObject &result)
{
    PaymentList payments;
    const QJsonArray list = result.value(QLatin1String("paymentList")).toArray();
    for (const QJsonValue &element : list) {
        const QJsonObject item = element.toObject();
        // An entry missing either member is skipped silently; only a value that is present but
        // unreadable is logged.
        if (!item.contains(QLatin1String("amount")) || !item.contains(QLatin1String("payment_date")))
            continue;
        const std::optional<double> amount = readAmount(item.value(QLatin1String("amount")));
        const std::optional<qint64> when = readMilliseconds(item.value(QLatin1String("payment_date")));
        if (!amount || !when) {
            qCWarning(lcWebApi) << Q_FUNC_INFO << "payment left out: unreadable"
                                << (amount ? "payment_date" : "amount");
            continue;
        }
        payments.append(PaymentPtr_t::create(*amount, QDateTime::fromMSecsSinceEpoch(*when), QString()));
    }
    Q_EMIT finished(payments);
}

void CheckAccountContractSignedReply::readResult(const QJsonObject &result)
{
    // readInteger gives 0 for a missing value, a text or a fraction, so all of these read as not
    // signed.
    Q_EMIT finished(readInteger(result.value(QLatin1String("isContractSigned"))) == 1);
}

void CheckAccountFinanciallyBlockedReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(readInteger(result.value(QLatin1String("blocked"))) == 1);
}

} // namespace JsonRpcApi::v2
