#include "democallhistory.h"

#include "demoanswers.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QDateTime moscowTime(const QString &text)
{
    const QDateTime local = QDateTime::fromString(text, kTimeFormat);
    // The parsed date and time are kept but pinned to a fixed three-hour offset with no daylight
    // saving. An empty or malformed text gives an invalid QDateTime.
    return local.isValid() ? QDateTime(local.date(), local.time(), QTimeZone(3 * 3600)) : QDateTime();
}

bool matchesNumber(const QJsonObject &record, const QJsonValue &numbers)
{
    // A missing or non-array filter matches everything, and an empty array matches nothing. Values
    // are compared as JSON values, so a number never equals the same digits given as a string.
    if (!numbers.isArray())
        return true;
    const QJsonArray list = numbers.toArray();
    return std::any_of(list.begin(), list.end(), [&record](const QJsonValue &number) {
        return record.value(QStringLiteral("cli")) == number || record.value(QStringLiteral("cld")) == number;
    });
}

} // namespace

DemoCallHistory::DemoCallHistory(const QJsonObject &settings, const QList<Workplace> &workplaces,
                                 const QDateTime &now)
{
    const int perWorkplace = settings.value(QStringLiteral("callsPerWorkplace")).toInt();
    const int days = std::max(1, settings.value(QStringLiteral("days")).toInt());
    const int recordedEvery = std::max(1, settings.value(QStringLiteral("recordedEvery")).toInt());
    // Days are counted in UTC+3, so calls fall on the days before today there, not in the
    // machine's local zone.
    const QDate today = now.toTimeZone(QTimeZone(3 * 3600)).date();
    for (const Workplace &workplace : workplaces) {
        for (int k = 0; k < perWorkplace; ++k) {
            // Call k falls k % days + 1 days back, at 9:00 plus (k * 431) % 36000 seconds, which
            // stays under ten hours and so within 9:00 to 19:00. For example, k = 3 gives 9:21:33,
            // four days back when days is at least 4.
            const QDateTime start(today.addDays(-(k % days) - 1), QTime(9, 0).addSecs((k * 431) % 36000),
                                  QTimeZone(3 * 3600));
            const QString outside = QStringLiteral("+7916555%1").arg(k % 10000, 4, 10, QLatin1Char('0'));
            const bool incoming = k % 2 == 1;
            const QString callId = QStringLiteral("%1-%2").arg(workplace.id).arg(k);
            QJsonArray recordings;
            // Call 0 of each workplace is always recorded, and after it every recordedEvery-th
            // call.
            if (k % recordedEvery == 0)
                recordings.append(QJsonObject {{QStringLiteral("record_h323_conf_id"), u"rec-"_qs + callId}});
            // Every seventh call (k = 0, 7, ...) is missed with zero duration. The rest last 15 to
            // 614 seconds; k = 1 gives 52.
            const QJsonObject record {
                {QStringLiteral("direction"), incoming ? QStringLiteral("in") : QStringLiteral("out")},
                {QStringLiteral("service"), QStringLiteral("voice_call")},
                {QStringLiteral("cli"), incoming ? outside : workplace.number},
                {QStringLiteral("cld"), incoming ? workplace.number : outside},
                {QStringLiteral("used_quantity"), k % 7 == 0 ? 0 : 15 + (k * 37) % 600},
                {QStringLiteral("start_time"), start.toString(kTimeFormat)},
                {QStringLiteral("voice_record"), recordings},
                {QStringLiteral("call_session_id"), u"call-"_qs + callId},
                {QStringLiteral("status"),
                 k % 7 == 0 ? QStringLiteral("missed") : QStringLiteral("answered")}};
            m_calls.append({workplace.id, record, start});
        }
    }
    // Newest first. The stable sort keeps workplace order for calls that start at the same moment.
    std::stable_sort(m_calls.begin(), m_calls.end(),
                     [](const Call &a, const Call &b) { return a.start > b.start; });
}

QJsonObject DemoCallHistory::page(const QJsonObject &params, qint64 workplaceId) const
{
    const QDateTime from = moscowTime(params.value(QStringLiteral("date_from")).toString());
    const QDateTime to = moscowTime(params.value(QStringLiteral("date_to")).toString());
    if (!from.isValid() || !to.isValid())
        return DemoAnswer::fieldErrors({{QStringLiteral("date_from"), QStringLiteral("INVALID_DATE")}});
    const int durationFrom = params.value(QStringLiteral("duration_from")).toInt(0);
    const int durationTo = params.value(QStringLiteral("duration_to")).toInt(0);
    const int offset = params.value(QStringLiteral("offset")).toInt(0);
    const int limit = params.value(QStringLiteral("limit")).toInt(100);

    QJsonArray records;
    int skipped = 0;
    for (const Call &call : m_calls) {
        const int duration = call.record.value(QStringLiteral("used_quantity")).toInt();
        // Both time bounds are inclusive, and duration_to 0 means no upper limit. A call must pass
        // both number filters.
        if ((workplaceId != 0 && call.workplaceId != workplaceId) || call.start < from || call.start > to
            || !matchesNumber(call.record, params.value(QStringLiteral("numbers")))
            || !matchesNumber(call.record, params.value(QStringLiteral("customer_numbers")))
            || duration < durationFrom || (durationTo > 0 && duration > durationTo))
            continue;
        // The offset counts matching calls only. limit defaults to 100, and a limit of 0 gives an
        // empty page.
        if (skipped++ < offset)
            continue;
        if (records.size() >= limit)
            break;
        records.append(call.record);
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("serviceHistoryRecords"), records}});
}

bool DemoCallHistory::hasRecording(const QString &recordId) const
{
    // Only the first recording of each call is compared, and an empty id never matches.
    return !recordId.isEmpty() && std::any_of(m_calls.begin(), m_calls.end(), [&recordId](const Call &call) {
        const QJsonArray recordings = call.record.value(QStringLiteral("voice_record")).toArray();
        return !recordings.isEmpty()
            && recordings.first().toObject().value(QStringLiteral("record_h323_conf_id")).toString()
            == recordId;
    });
}

QString DemoCallHistory::recordIdOfPath(const QString &path)
{
    // The query is dropped and the rest percent-decoded before matching, so
    // "/demo/records/rec-5-0.mp3?signature=demo-signed" yields "rec-5-0". The four characters
    // stripped at the end are ".mp3".
    const QString decoded = QUrl::fromPercentEncoding(path.section(u'?', 0, 0).toUtf8());
    if (!decoded.startsWith(recordingsPath) || !decoded.endsWith(QLatin1String(".mp3")))
        return {};
    return decoded.mid(recordingsPath.size(), decoded.size() - recordingsPath.size() - 4);
}

QJsonObject DemoCallHistory::recording(const QJsonObject &params, const QUrl &standInAddress) const
{
    const QString id = params.value(QStringLiteral("voice_record_id")).toString();
    if (!hasRecording(id))
        return DemoAnswer::error(-32000, QStringLiteral("Record not found"));
    QUrl address = standInAddress;
    address.setPath(recordingsPath + id + QStringLiteral(".mp3"));
    address.setQuery(QStringLiteral("signature=demo-signed"));
    return DemoAnswer::result(QJsonObject {{QStringLiteral("uri"), QJsonArray {address.toString()}}});
}
