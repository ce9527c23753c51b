/*
 * Reads the reports server's JSON into call counts, durations and table rows. Every count goes
 * through countAt, which accepts numbers or numeric strings and throws Unreadable for anything
 * else, so one malformed value aborts the whole read instead of showing a wrong number, and
 * callers have to catch it. The two time formatters turn seconds into two-digit display text.
 */
#include "analyticsreport.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace AnalyticsReport {

namespace {

int countAt(const QJsonObject &object, const QString &member)
{
    const QJsonValue value = object.value(member);
    // A missing or null member counts as zero.
    if (value.isUndefined() || value.isNull())
        return 0;
    // A fractional number is truncated: 2.9 reads as 2.
    if (value.isDouble())
        return int(value.toDouble());
    if (value.isString()) {
        bool isNumber = false;
        // Spaces around a number are allowed: " 12 " reads as 12, while "12a" throws.
        const int count = value.toString().trimmed().toInt(&isNumber);
        if (isNumber)
            return count;
    }
    // Booleans, arrays, objects and non-numeric strings end up here, and the exception names the
    // member.
    throw Unreadable {member};
}

QString twoDigits(qint64 value)
{
    // Pads to two digits, so 5 gives 05; longer values are kept whole, so 125 stays 125.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString workplaceIdOf(const QJsonValue &value)
{
    // A number becomes integer text without a fraction; any other non-string gives an empty id,
    // which workplaceRows turns into "others".
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return value.toString();
}

} // namespace

Counts countsOf(const QJsonObject &entry)
{
    // A missing call_type or incoming object reads as empty, so both incoming counts are zero.
    const QJsonObject incoming =
        entry.value(QStringLiteral("call_type")).toObject().value(QStringLiteral("incoming")).toObject();
    Counts counts;
    counts.incoming = countAt(incoming, QStringLiteral("accepted_count"));
    counts.outgoing = countAt(entry.value(QStringLiteral("counts")).toObject(), QStringLiteral("outgoing"));
    counts.missed = countAt(incoming, QStringLiteral("unaccepted_count"));
    return counts;
}

qint64 secondsOf(const QJsonObject &report, const QString &member)
{
    // Read from the counts object under the same rules as the outgoing count.
    return countAt(report.value(QStringLiteral("counts")).toObject(), member);
}

QList<AnalyticsTableModel::Row> workplaceRows(const QJsonObject &report, const QHash<QString, QString> &names)
{
    const QString otherCalls = QCoreApplication::translate("ViewModel::Analytics", "Other calls");
    QList<AnalyticsTableModel::Row> rows;
    bool haveOthers = false;
    AnalyticsTableModel::Row others {otherCalls, QString(), 0, 0, 0};
    const QJsonObject stats = report.value(QStringLiteral("wp_stats")).toObject();
    // Members are visited in key order, which sets the order of the named rows.
    for (auto it = stats.constBegin(); it != stats.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        if (!entry.contains(QStringLiteral("workplace_id")))
            continue;
        QString id = workplaceIdOf(entry.value(QStringLiteral("workplace_id")));
        if (id.isEmpty())
            id = QStringLiteral("others");
        // The entry's own name comes first; the names table is only a fallback.
        QString name = entry.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            name = names.value(id);
        const Counts counts = countsOf(entry);
        // Entries whose counts.any() is false get no row and are not merged.
        if (!counts.any())
            continue;
        if (!name.isEmpty()) {
            rows.append({name, id, counts.incoming, counts.outgoing, counts.missed});
            continue;
        }
        // Unnamed entries are merged into one "Other calls" row appended last, which keeps the id
        // of the last one merged. For example, two unnamed entries with 2 and 3 incoming calls
        // give one row with 5.
        haveOthers = true;
        std::get<1>(others) = id;
        std::get<2>(others) += counts.incoming;
        std::get<3>(others) += counts.outgoing;
        std::get<4>(others) += counts.missed;
    }
    if (haveOthers)
        rows.append(others);
    return rows;
}

QString hoursAndMinutes(qint64 seconds)
{
    // 3725 seconds give "01:02 ": leftover seconds are dropped, and a space ends the text.
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds % 3600 / 60) + QLatin1Char(' ');
}

QString minutesAndSeconds(qint64 seconds)
{
    // 3725 seconds give "62:05 ": minutes are not folded into hours.
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60) + QLatin1Char(' ');
}

} // namespace AnalyticsReport
