/*
 * Reads the answers of the number-list, offer and additional-number requests. GetNumberListReply
 * requires a "numberList" array and turns each item into a ServicePhoneNumber. It throws when the
 * list or any license fee cannot be read. GetNewNumberListWithPriceReply skips every offer that
 * offerProblem rejects and builds a NewNumber from each of the rest. AdditionalNumberChangeReply
 * only checks "success".
 */
#include "numberlistrequests.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <optional>
#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {

// The "price" of a price object ({"price": {"value", "currency"}}); nothing
// when its amount is unreadable.
std::optional<Money> readPriceOf(const QJsonObject &priced)
{
    // A missing or non-object "price" becomes an empty object, whose absent "value" readMoney
    // reads as an amount of 0 rather than as nothing.
    return readMoney(priced.value(QLatin1String("price")).toObject());
}

// Why an offer cannot be read; empty when it can. The checks run in this order.
QString offerProblem(const QJsonObject &offer)
{
    // All five members must exist before any type is checked. For example, an offer that lacks
    // "mgp" and also has a numeric "number" is reported as missing "mgp".
    static const char *const kMembers[] = {"number", "type", "initial_payment", "license_fee", "mgp"};
    for (const char *member : kMembers) {
        if (!offer.contains(QLatin1String(member)))
            return QStringLiteral("The '%1' value is not contains!").arg(QLatin1String(member));
    }
    for (const char *member : {"number", "type"}) {
        if (!offer.value(QLatin1String(member)).isString())
            return QStringLiteral("The '%1' value is not string!").arg(QLatin1String(member));
    }
    for (const char *member : {"initial_payment", "license_fee", "mgp"}) {
        if (!offer.value(QLatin1String(member)).isObject())
            return QStringLiteral("The '%1' value is not object!").arg(QLatin1String(member));
    }
    // This check runs last, so by then each price member is known to be an object. When it passes,
    // the dereferences in readResult's price lambda always find a value.
    for (const char *member : {"initial_payment", "license_fee", "mgp"}) {
        if (!readPriceOf(offer.value(QLatin1String(member)).toObject()))
            return QStringLiteral("The '%1' value has no amount!").arg(QLatin1String(member));
    }
    return {};
}

} // namespace

ServicePhoneNumber::Status toStatus(const QString &status, bool deleted)
{
    // Deletion wins over any text, so a deleted number whose status is "active" is Deleted. Texts
    // compare case-sensitively, so "Active" is Unknown.
    if (deleted)
        return ServicePhoneNumber::Deleted;
    if (status == QLatin1String("adding"))
        return ServicePhoneNumber::Adding;
    if (status == QLatin1String("active"))
        return ServicePhoneNumber::Active;
    if (status == QLatin1String("reserved"))
        return ServicePhoneNumber::Reserved;
    if (status == QLatin1String("blocked"))
        return ServicePhoneNumber::Blocked;
    qCDebug(lcWebApi) << Q_FUNC_INFO << "unexpected value" << status;
    return ServicePhoneNumber::Unknown;
}

GetNumberListReply::GetNumberListReply()
{
    // Callers listen to error(int) alone: the failures the base reports reach it too.
    connect(this, &ReplyBase::error, this, [this](int code, const QString &) { Q_EMIT error(code); });
}

void GetNumberListReply::readResult(const QJsonObject &result)
{
    const QJsonValue listValue = result.value(QLatin1String("numberList"));
    if (!listValue.isArray()) {
        qCCritical(lcWebApi) << "numberList is not array";
        throw std::runtime_error("numberList is not array");
    }
    const QJsonArray list = listValue.toArray();
    ServicePhoneNumber::ServicePhoneNumberList numbers;
    for (const QJsonValue &element : list) {
        const QJsonObject item = element.toObject();
        // A missing or non-integer timestamp reads as 0, which counts as not deleted and gives the
        // epoch as the deletion time.
        const int deleteTimestamp = readInteger(item.value(QLatin1String("delete_timestamp")));
        const std::optional<Money> cost = readPriceOf(item.value(QLatin1String("license_fee")).toObject());
        // One unreadable fee abandons the whole answer; nothing is emitted for the numbers read
        // before it.
        if (!cost)
            throw std::runtime_error("invalid license_fee of a number");
        numbers.append(ServicePhoneNumber::ServicePhoneNumberPtr::create(
            readText(item, QLatin1String("number")), *cost,
            toStatus(readText(item, QLatin1String("status")), deleteTimestamp > 0),
            readText(item, QLatin1String("name")), QDateTime::fromSecsSinceEpoch(deleteTimestamp)));
    }
    // The typed list comes first and the raw array second, so a listener on the raw array knows
    // the typed list has already been delivered.
    Q_EMIT finished(numbers);
    Q_EMIT finished(list);
}

void GetNumberListReply::readError(const QJsonObject &errorObject)
{
    // A refused token takes its own path: it emits tokenExpired() only, with no call to
    // endWithOwnError() and no error(int).
    if (isTokenInvalidError(errorObject)) {
        Q_EMIT tokenExpired();
        return;
    }
    const int code = errorCodeOf(errorObject);
    qCWarning(lcWebApi) << Q_FUNC_INFO << "refused with code" << code;
    endWithOwnError();
    Q_EMIT error(code);
}

void GetNewNumberListWithPriceReply::readResult(const QJsonObject &result)
{
    // An answer with no array has no offers; finished() still fires, with an empty list.
    const QJsonArray offers = result.value(QLatin1String("number_list")).toArray();
    NewNumber::NewNumberList numbers;
    for (const QJsonValue &element : offers) {
        const QJsonObject offer = element.toObject();
        if (const QString problem = offerProblem(offer); !problem.isEmpty()) {
            qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << problem;
            continue;
        }
        const auto price = [&offer](const char *member) {
            return *readPriceOf(offer.value(QLatin1String(member)).toObject());
        };
        // The prices follow the constructor's order (license fee, initial payment, mgp), which
        // differs from the order offerProblem checks them in.
        numbers.append(NewNumber::NewNumberPtr::create(
            readText(offer, QLatin1String("number")), readText(offer, QLatin1String("type")),
            price("license_fee"), price("initial_payment"), price("mgp")));
    }
    Q_EMIT finished(numbers);
}

void AdditionalNumberChangeReply::readResult(const QJsonObject &result)
{
    qCDebug(lcWebApi) << Q_FUNC_INFO << "finished() will be emitted by base class";
    // An answer without "success" passes. Only one that has the member and fails checkSuccess is
    // reported as a ProtocolError.
    if (result.contains(QLatin1String("success")) && !checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QStringLiteral("Unsuccessful response"));
}

} // namespace JsonRpcApi::v2
