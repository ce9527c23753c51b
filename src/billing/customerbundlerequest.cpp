/*
 * Turns the customer-bundle result into two bundles and announces them through finished();
 * parseBundleItem reads the name, title, description and two flags, with an empty subtitle.
 */
#include "customerbundlerequest.h"

#include "billinglog.h"

#include <QJsonObject>

namespace JsonRpcApi::v2 {

namespace {
void logParseError(const char *member, const char *problem)
{
    qCCritical(lcBilling).noquote() << "readResult"
                                    << "Parse error for " << member << problem;
}

QString text(const QJsonObject &object, const char *member)
{
    return object.value(QLatin1String(member)).toString();
}
} // namespace

Bundle::BundlePtr GetCustomerBundleReply::parseBundleItem(const QJsonObject &item)
{
    return Bundle::BundlePtr::create(
        text(item, "name"), text(item, "title"), QString(), text(item, "description"),
        item.value(QLatin1String("transfer")).toBool(), item.value(QLatin1String("archive")).toBool());
}

void GetCustomerBundleReply::readResult(const QJsonObject &result)
{
    if (!result.contains(QLatin1String("currentBundle"))) {
        logParseError("currentBundle", ": Is not contains!");
        return;
    }
    const QJsonValue current = result.value(QLatin1String("currentBundle"));
    // The log does not stop parsing: toObject() of a non-object yields an empty object, so the
    // bundle gets empty texts and false flags.
    if (!current.isObject())
        logParseError("currentBundle", ": Is not object!");
    const Bundle::BundlePtr currentBundle = parseBundleItem(current.toObject());

    if (!result.contains(QLatin1String("nextBundle"))) {
        logParseError("nextBundle", ": Is not contains!");
        return;
    }
    const QJsonValue next = result.value(QLatin1String("nextBundle"));
    // A null or other non-object next bundle sends the current bundle as both arguments.
    if (!next.isObject()) {
        // No change scheduled.
        emit finished(currentBundle, currentBundle);
        return;
    }
    const Bundle::BundlePtr nextBundle = parseBundleItem(next.toObject());
    if (result.contains(QLatin1String("changeTimestamp")))
        nextBundle->setChangeTime(qint64(result.value(QLatin1String("changeTimestamp")).toDouble()));
    emit finished(currentBundle, nextBundle);
}

} // namespace JsonRpcApi::v2
