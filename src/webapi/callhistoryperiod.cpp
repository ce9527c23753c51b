/*
 * Works out the period texts of the history requests in Moscow time. Each function takes "now" as
 * an argument instead of reading the clock itself.
 */
#include "callhistoryperiod.h"

namespace JsonRpcApi::v2::CallHistoryPeriod {

namespace {
constexpr int kServerClockLeadSecs = 30;
constexpr int kDaysBack = 30;
// How far the operator's own billing lags behind the calls it records.
constexpr int kBillingLagSecs = 930;
constexpr int kMoscowOffsetSecs = 3 * 3600;
} // namespace

QTimeZone moscowTimeZone()
{
    // The zone is looked up once per process. Later calls return the same value.
    static const QTimeZone zone = [] {
        QTimeZone moscow(QByteArrayLiteral("Europe/Moscow"));
        // A fixed offset of UTC+03:00 with no daylight-saving rules.
        return moscow.isValid() ? moscow : QTimeZone(kMoscowOffsetSecs);
    }();
    return zone;
}

QDateTime serverNow(const QDateTime &now)
{
    return now.toTimeZone(moscowTimeZone()).addSecs(kServerClockLeadSecs);
}

QString toServerText(const QDateTime &dateTime)
{
    return dateTime.toTimeZone(moscowTimeZone()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::pair<QString, QString> cloudHistory(const CallsHistoryFilter &filter, const QDateTime &now)
{
    const QDateTime serverTime = serverNow(now);
    // Near midnight the 30-second lead can change the day. A "now" of 23:59:45 Moscow time becomes
    // 00:00:15 of the next day, and the 30 days are counted back from that date.
    const QDateTime from = filter.dateFrom.isValid()
        ? filter.dateFrom
        : QDateTime(serverTime.date().addDays(-kDaysBack), QTime(0, 0), moscowTimeZone());
    const QDateTime to = filter.dateTo.isValid() ? filter.dateTo : serverTime;
    return {toServerText(from), toServerText(to)};
}

std::pair<QString, QString> records(const RecordsHistoryFilter &filter, bool itlBilling, const QDateTime &now)
{
    const QDateTime serverTime = serverNow(now);
    const QDate today = serverTime.date();
    const QDate firstDay = filter.dateFrom.isValid() ? filter.dateFrom : today.addDays(-kDaysBack);
    const QDate lastDay = filter.dateTo.isValid() ? filter.dateTo : today;
    // These days are Moscow calendar days, not local ones as in the analytics requests.
    const QDateTime from(firstDay, QTime(0, 0), moscowTimeZone());
    QDateTime to(lastDay, QTime(23, 59, 59), moscowTimeZone());
    // Only a period that ends today is cut to the server's now. For example, a server time of
    // 12:00:30 ends at 11:45:00 unless itlBilling is set.
    if (lastDay == today)
        to = itlBilling ? serverTime : serverTime.addSecs(-kBillingLagSecs);
    return {toServerText(from), toServerText(to)};
}

} // namespace JsonRpcApi::v2::CallHistoryPeriod
