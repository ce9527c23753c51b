/*
 * Turns the saved cloud call records, JSON objects with cli, cld, status, timestamp and duration,
 * into call events for a set of numbers in one pass. Records with neither side among the numbers
 * are skipped.
 */
#include "savedcloudcalls.h"

#include "callevent.h"

#include <QJsonObject>

namespace SavedCloudCalls {

namespace {
bool matches(const QList<PhoneNumberString> &numbers, const QString &text)
{
    return std::any_of(numbers.cbegin(), numbers.cend(),
                       [&text](const PhoneNumberString &number) { return number == text; });
}
} // namespace

HistoryEventPtrList_t callsWith(const QJsonArray &savedHistory, const QList<QString> &numbers)
{
    // Empty numbers are dropped; if none are left nothing can match and the result is empty.
    QList<PhoneNumberString> wanted;
    for (const QString &number : numbers)
        if (!number.isEmpty())
            wanted.append(PhoneNumberString(number));
    HistoryEventPtrList_t events;
    for (const QJsonValue &value : savedHistory) {
        const QJsonObject item = value.toObject();
        const QString cli = item.value(QLatin1String("cli")).toString();
        const QString cld = item.value(QLatin1String("cld")).toString();
        CallEvent::CallKind kind;
        QString party;
        // cld is tried first, so a record whose both sides are among the numbers counts as
        // dialled.
        if (matches(wanted, cld)) {
            kind = CallEvent::Dialed;
            party = cld;
        } else if (matches(wanted, cli)) {
            // Only the exact status "not accepted" makes a miss; any other or missing status is
            // Received.
            kind = item.value(QLatin1String("status")).toString() == QLatin1String("not accepted")
                ? CallEvent::Missed
                : CallEvent::Received;
            party = cli;
        } else {
            continue;
        }
        // Parsed as Qt::TextDate; a timestamp written another way gives an invalid time.
        const QDateTime time =
            QDateTime::fromString(item.value(QLatin1String("timestamp")).toString(), Qt::TextDate)
                .toLocalTime();
        // toInteger gives 0 when duration is missing or not an integer, and a negative value is
        // clamped to 0.
        const qint64 duration = qMax<qint64>(0, item.value(QLatin1String("duration")).toInteger());
        // The event carries the record's own text of the party, not the number as it was passed
        // in.
        events.append(HistoryEventPtr_t(new CallEvent(0, time, PhoneNumberString(party), true, kind, duration,
                                                      QString(), QString(), nullptr)));
    }
    return events;
}

} // namespace SavedCloudCalls
