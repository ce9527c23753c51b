/*
 * Converts history rows to and from a JSON array of flat objects, one per call, keyed by the names
 * below.
 */
#include "cloudcallhistoryjson.h"

#include <QJsonObject>

namespace {
const QLatin1String kId("id");
const QLatin1String kCallType("callType");
const QLatin1String kCli("cli");
const QLatin1String kCld("cld");
const QLatin1String kStatus("status");
const QLatin1String kRid("rid");
const QLatin1String kDuration("duration");
const QLatin1String kTimestamp("timestamp");
} // namespace

QJsonArray cloudCallHistoryItemsToJson(const QList<CloudCallHistoryItemPtr> &items)
{
    QJsonArray state;
    // The output keeps the input order, so the rows come back in the order they were shown.
    for (const CloudCallHistoryItemPtr &item : items) {
        // The text form carries no zone: written as local time it reads back
        // as the same moment, whatever zone the server's time was kept in.
        state.append(QJsonObject {{kId, item->id},
                                  {kCallType, item->callType},
                                  {kCli, item->cli},
                                  {kCld, item->cld},
                                  {kStatus, item->status},
                                  {kRid, item->rid},
                                  {kDuration, item->duration},
                                  {kTimestamp, item->timestamp.toLocalTime().toString(Qt::TextDate)}});
    }
    return state;
}

QList<CloudCallHistoryItemPtr> cloudCallHistoryItemsFromJson(const QJsonArray &state)
{
    QList<CloudCallHistoryItemPtr> items;
    items.reserve(state.size());
    for (const QJsonValue &value : state) {
        const QJsonObject object = value.toObject();
        // Each element, valid or not, yields a new item, so the count of items matches the array.
        auto item = CloudCallHistoryItemPtr::create();
        item->id = object.value(kId).toString();
        item->callType = object.value(kCallType).toString();
        item->cli = object.value(kCli).toString();
        item->cld = object.value(kCld).toString();
        item->rid = object.value(kRid).toString();
        item->status = object.value(kStatus).toString();
        // A missing or non-numeric duration reads as 0, and missing text fields read as empty
        // strings.
        item->duration = object.value(kDuration).toInt();
        // Read back as local time, matching how it was written.
        item->timestamp = QDateTime::fromString(object.value(kTimestamp).toString(), Qt::TextDate);
        items.append(item);
    }
    return items;
}
