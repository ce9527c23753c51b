/*
 * Turns a history filter into JSON-RPC parameters and reads the answer pages into lists of shared
 * items. All three requests build their parameters through commonParams. The cloud request takes
 * its period from cloudHistory. The two record requests take theirs from records with the billing
 * flag, and the administrator's adds "workplace_id". The replies read "serviceHistoryRecords"
 * through readPage, with one fill function for each item type.
 */
#include "callhistoryrequests.h"

#include "callhistoryperiod.h"
#include "jsonvaluereaders.h"
#include "typeregistrars.h"

#include <QJsonArray>

namespace {
const TypeRegistrar<CloudCallHistoryItemPtr> registerCloudItem("CloudCallHistoryItemPtr");
const TypeRegistrar<QList<CloudCallHistoryItemPtr>> registerCloudItems("QList<CloudCallHistoryItemPtr>");
const TypeRegistrar<RecordsHistoryItemPtr> registerRecordsItem("RecordsHistoryItemPtr");
const TypeRegistrar<QList<RecordsHistoryItemPtr>> registerRecordsItems("QList<RecordsHistoryItemPtr>");
} // namespace

namespace JsonRpcApi::v2 {

namespace {

// The filter's members that both kinds of history send alike.
template<typename Filter>
QJsonObject commonParams(const Filter &filter, const std::pair<QString, QString> &period)
{
    QJsonObject params {{QStringLiteral("date_from"), period.first},
                        {QStringLiteral("date_to"), period.second},
                        {QStringLiteral("types"), QJsonArray {QStringLiteral("voice_call")}},
                        {QStringLiteral("limit"), kCallHistoryPageSize}};
    if (!filter.number.isEmpty())
        params.insert(QStringLiteral("numbers"), QJsonArray {filter.number});
    if (!filter.customerNumber.isEmpty())
        params.insert(QStringLiteral("customer_numbers"), QJsonArray {filter.customerNumber});
    // The call type itself is never sent. It only decides whether the statuses go, so a nonzero
    // type with no statuses sends an empty "status" array.
    if (filter.callType != 0) {
        QJsonArray statuses;
        for (int status : filter.statuses)
            statuses.append(status);
        params.insert(QStringLiteral("status"), statuses);
    }
    // The two bounds differ at zero. A durationFrom of 0 is sent, a durationTo of 0 is not, and
    // the default -1 leaves both out.
    if (filter.durationFrom >= 0)
        params.insert(QStringLiteral("duration_from"), filter.durationFrom);
    if (filter.durationTo > 0)
        params.insert(QStringLiteral("duration_to"), filter.durationTo);
    // The default offset of 0 is sent as well. Only a negative offset is left out.
    if (filter.offset >= 0)
        params.insert(QStringLiteral("offset"), filter.offset);
    return params;
}

// "start_time" is Moscow wall-clock time; any other writing is no time.
QDateTime readStartTime(const QJsonObject &record)
{
    const QString text = readText(record, QLatin1String("start_time"));
    // Only the exact 19-character form "yyyy-MM-dd hh:mm:ss" is read. A "T" separator, fractions
    // or a zone suffix give an invalid QDateTime.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return {};
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return {};
    // Attaching the Moscow zone fixes the moment, so callers can convert it to local time.
    return QDateTime(date, time, CallHistoryPeriod::moscowTimeZone());
}

QString readRecordId(const QJsonObject &record)
{
    const QJsonArray recordings = record.value(QLatin1String("voice_record")).toArray();
    // Only the first recording's id is read. No recordings give an empty id.
    if (recordings.isEmpty())
        return {};
    return readText(recordings.first().toObject(), QLatin1String("record_h323_conf_id"));
}

// Every element of the page gives one record, also one that is no object.
template<typename Item, typename Fill>
std::pair<QList<QSharedPointer<Item>>, bool> readPage(const QJsonObject &result, Fill fill)
{
    // A missing or non-array member reads as an empty array, which gives an empty list and
    // canFetchMore false.
    const QJsonArray page = result.value(QLatin1String("serviceHistoryRecords")).toArray();
    QList<QSharedPointer<Item>> items;
    items.reserve(page.size());
    for (const QJsonValue &element : page) {
        // An element that is not an object is filled from an empty object, so it still takes up a
        // place in the list.
        auto item = QSharedPointer<Item>::create();
        fill(*item, element.toObject());
        items.append(item);
    }
    // Exactly 100 elements mean more may follow. When the last page is exactly full, one more
    // request returns an empty page that ends the paging.
    return {items, page.size() == kCallHistoryPageSize};
}

// Shared by the administrator's reply and the workplace reply, which read the same record form.
void fillRecord(RecordsHistoryItem &item, const QJsonObject &record)
{
    item.callType = readText(record, QLatin1String("direction"));
    item.service = readText(record, QLatin1String("service"));
    item.userNumber = readText(record, QLatin1String("cli"));
    item.outNumber = readText(record, QLatin1String("cld"));
    item.duration = readInteger(record.value(QLatin1String("used_quantity")));
    // Left invalid when "start_time" is not in the expected form.
    item.startTime = readStartTime(record);
    item.recordId = readRecordId(record);
}

} // namespace

void GetCallHistoryListReply::readResult(const QJsonObject &result)
{
    const auto [calls, canFetchMore] =
        readPage<CloudCallHistoryItem>(result, [](CloudCallHistoryItem &item, const QJsonObject &record) {
            item.callType = readText(record, QLatin1String("direction"));
            item.cli = readText(record, QLatin1String("cli"));
            item.cld = readText(record, QLatin1String("cld"));
            item.duration = readInteger(record.value(QLatin1String("used_quantity")));
            item.timestamp = readStartTime(record);
            item.rid = readRecordId(record);
            item.id = readText(record, QLatin1String("call_session_id"));
            item.status = readText(record, QLatin1String("status"));
        });
    Q_EMIT finished(calls, canFetchMore);
}

void GetCallHistoryListAdminReply::readResult(const QJsonObject &result)
{
    const auto [records, canFetchMore] = readPage<RecordsHistoryItem>(result, &fillRecord);
    Q_EMIT finished(records, canFetchMore);
}

void GetCallHistoryListWpReply::readResult(const QJsonObject &result)
{
    const auto [records, canFetchMore] = readPage<RecordsHistoryItem>(result, &fillRecord);
    Q_EMIT finished(records, canFetchMore);
}

namespace {
const QString kNoFilter = QStringLiteral("no filter given");
}

QString GetCallHistoryList::refusal() const
{
    // A null filter is refused. paramsJson dereferences the filter without a check, so it must
    // only run after this has returned an empty text.
    return m_filter ? QString() : kNoFilter;
}

QString GetCallHistoryListAdmin::refusal() const
{
    return m_filter ? QString() : kNoFilter;
}

QString GetCallHistoryListWp::refusal() const
{
    return m_filter ? QString() : kNoFilter;
}

QJsonObject GetCallHistoryList::paramsJson() const
{
    // The clock is read each time the parameters are built, so the default period follows the time
    // of posting.
    return commonParams(*m_filter, CallHistoryPeriod::cloudHistory(*m_filter, QDateTime::currentDateTime()));
}

QJsonObject GetCallHistoryListAdmin::paramsJson() const
{
    QJsonObject params = commonParams(
        *m_filter, CallHistoryPeriod::records(*m_filter, m_itlBilling, QDateTime::currentDateTime()));
    // "workplace_id" is sent only from the administrator's request, and only when the filter sets
    // it.
    if (!m_filter->workplaceId.isEmpty())
        params.insert(QStringLiteral("workplace_id"), m_filter->workplaceId);
    return params;
}

QJsonObject GetCallHistoryListWp::paramsJson() const
{
    return commonParams(*m_filter,
                        CallHistoryPeriod::records(*m_filter, m_itlBilling, QDateTime::currentDateTime()));
}

} // namespace JsonRpcApi::v2
