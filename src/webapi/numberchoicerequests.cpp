/*
 * Builds the parameters of two registration-time requests and reads their answers: the numbers
 * that can be taken in a region, and the state of the number a new customer chose. Each paramsJson
 * puts the request's own value beside the owner key. Each readResult turns the result object into
 * a plain value and emits finished once with it. When members are missing, that value is an empty
 * list or Undefined.
 */
#include "numberchoicerequests.h"

#include "jsonvaluereaders.h"
#include "ownerkey.h"
#include "typeregistrars.h"

#include <QJsonArray>

namespace {
const TypeRegistrar<JsonRpcApi::KovClientAbcNumberStatus::Type>
    registerAbcNumberStatus("JsonRpcApi::KovClientAbcNumberStatus::Type");
const TypeRegistrar<JsonRpcApi::KovRegionNumbers> registerRegionNumbers("JsonRpcApi::KovRegionNumbers");
} // namespace

namespace JsonRpcApi {

KovClientAbcNumberStatus::Type KovClientAbcNumberStatus::fromString(const QString &text)
{
    // Each test compares the whole text with case ignored, so "Not Exists" gives NotExists and
    // "exists " with a trailing space gives Undefined.
    if (text.compare(QLatin1String("buying"), Qt::CaseInsensitive) == 0)
        return Buying;
    if (text.compare(QLatin1String("not exists"), Qt::CaseInsensitive) == 0)
        return NotExists;
    if (text.compare(QLatin1String("exists"), Qt::CaseInsensitive) == 0)
        return Exists;
    return Undefined;
}

} // namespace JsonRpcApi

namespace JsonRpcApi::v2 {

void GetRegionNumbersReply::readResult(const QJsonObject &result)
{
    KovRegionNumbers numbers;
    // A missing or non-array "number_list" reads as an empty array, so finished() then carries an
    // empty list. A non-object element reads as an empty object and is skipped.
    const QJsonArray list = result.value(QLatin1String("number_list")).toArray();
    for (const QJsonValue &element : list) {
        const QJsonObject offer = element.toObject();
        // An entry without its type is not an offer the server stands by.
        if (offer.contains(QLatin1String("number")) && offer.contains(QLatin1String("type")))
            numbers.append(readText(offer, QLatin1String("number")));
    }
    Q_EMIT finished(numbers);
}

void GetZELBCustomerAbcNumberStatusReply::readResult(const QJsonObject &result)
{
    // A missing or non-string "status" reads as empty and so reports Undefined.
    Q_EMIT finished(KovClientAbcNumberStatus::fromString(readText(result, QLatin1String("status"))));
}

QJsonObject GetRegionNumbers::paramsJson() const
{
    return {{QStringLiteral("regions"), m_region},
            {QStringLiteral("limit"), kLimit},
            {QStringLiteral("mask"), QStringLiteral("*")},
            {QStringLiteral("owner_key"), ownerKey()}};
}

QJsonObject GetZELBCustomerAbcNumberStatus::paramsJson() const
{
    return {{QStringLiteral("registerToken"), m_registerToken}, {QStringLiteral("owner_key"), ownerKey()}};
}

} // namespace JsonRpcApi::v2
