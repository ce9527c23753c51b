/*
 * Produces a call-statistics report for a range of days. Its figures are computed from each day
 * and each workplace's place in the given list, with nothing stored. report reads both ends of the
 * range through dayOf and clamps the range. It then sums the figures per day, per workplace and in
 * total, and adds an hour-by-hour section when the range is a single day. Every section has the
 * shape built by callSet.
 */
#include "demoreports.h"

#include <QDateTime>
#include <QTimeZone>

namespace DemoReports {

namespace {

// A longer span is cut to from plus 61 days, which makes 62 days counted inclusively.
constexpr qint64 kMaxDays = 62;

QJsonObject callSet(int outgoing, int accepted, int missed)
{
    return {{QStringLiteral("counts"), QJsonObject {{QStringLiteral("outgoing"), outgoing}}},
            {QStringLiteral("call_type"),
             QJsonObject {{QStringLiteral("incoming"),
                           QJsonObject {{QStringLiteral("accepted_count"), accepted},
                                        {QStringLiteral("unaccepted_count"), missed}}}}}};
}

struct Figures
{
    int outgoing = 0;
    int accepted = 0;
    int missed = 0;
};

// Day 10 with seed 1 gives outgoing 73%11 = 7, accepted 51%9 = 6 and missed 31%4 = 3. The results
// stay within 0–10, 0–8 and 0–3.
Figures figuresOf(qint64 day, qint64 seed)
{
    return {int((day * 7 + seed * 3) % 11), int((day * 5 + seed) % 9), int((day * 3 + seed) % 4)};
}

// The server reads times as Moscow wall-clock time; the client beside it on
// this machine asked for its own local days.
QDate dayOf(const QJsonObject &params, const char *key)
{
    // A missing or unparsable value falls back to today's local date.
    QDateTime when = QDateTime::fromString(params.value(QLatin1String(key)).toString(),
                                           QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!when.isValid())
        return QDate::currentDate();
    when.setTimeZone(QTimeZone("Europe/Moscow"));
    // Converting to local time can move the date: 00:30 in Moscow is 21:30 of the previous day on
    // a machine three hours behind.
    return when.toLocalTime().date();
}

} // namespace

QJsonObject report(const QJsonObject &params, const QList<QJsonObject> &workplaces)
{
    const QDate from = dayOf(params, "date_from");
    QDate to = dayOf(params, "date_to");
    // A reversed range shrinks to the single first day.
    if (to < from)
        to = from;
    if (from.daysTo(to) >= kMaxDays)
        to = from.addDays(kMaxDays - 1);

    Figures total;
    QJsonObject perWorkplace;
    QJsonObject perDay;
    QJsonObject perHour;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        Figures ofDay;
        for (qsizetype i = 0; i < workplaces.size(); ++i) {
            // The seed is the workplace's position plus one, not its id, so a workplace shows
            // other figures if its place in the list changes.
            const Figures f = figuresOf(day.toJulianDay(), i + 1);
            ofDay.outgoing += f.outgoing;
            ofDay.accepted += f.accepted;
            ofDay.missed += f.missed;
        }
        // Keys are local midnight in seconds since the epoch, as text.
        perDay.insert(QString::number(day.startOfDay().toSecsSinceEpoch()),
                      callSet(ofDay.outgoing, ofDay.accepted, ofDay.missed));
        total.outgoing += ofDay.outgoing;
        total.accepted += ofDay.accepted;
        total.missed += ofDay.missed;
        if (from == to) {
            // A single day is also shown by the hour, working hours only.
            for (int hour = 9; hour < 19; ++hour) {
                // Each hour from 9 through 18 gets its own figures with seed 1, halved by integer
                // division.
                const Figures f = figuresOf(day.toJulianDay() + hour, 1);
                perHour.insert(QString::number(day.startOfDay().addSecs(hour * 3600).toSecsSinceEpoch()),
                               callSet(f.outgoing / 2, f.accepted / 2, f.missed / 2));
            }
        }
    }
    for (qsizetype i = 0; i < workplaces.size(); ++i) {
        Figures sum;
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const Figures f = figuresOf(day.toJulianDay(), i + 1);
            sum.outgoing += f.outgoing;
            sum.accepted += f.accepted;
            sum.missed += f.missed;
        }
        QJsonObject entry = callSet(sum.outgoing, sum.accepted, sum.missed);
        const QJsonObject &workplace = workplaces.at(i);
        entry.insert(QStringLiteral("workplace_id"),
                     QString::number(workplace.value(QStringLiteral("workplace_id")).toInteger()));
        entry.insert(QStringLiteral("name"), workplace.value(QStringLiteral("name")).toString());
        // Keys are the positions "0", "1", …, and the id is kept inside each entry as text.
        perWorkplace.insert(QString::number(i), entry);
    }
    const int calls = total.outgoing + total.accepted;
    // Every call counts as 95 seconds. For example, 10 outgoing and 6 accepted give 16 calls: 1520
    // seconds in all and 95 on average. With no calls the average is 0.
    QJsonObject counts {{QStringLiteral("outgoing"), total.outgoing},
                        {QStringLiteral("total_call_time"), calls * 95},
                        {QStringLiteral("average_call_time"), calls > 0 ? 95 : 0}};
    QJsonObject result = callSet(total.outgoing, total.accepted, total.missed);
    // This replaces the "counts" built by callSet, which held only "outgoing".
    result.insert(QStringLiteral("counts"), counts);
    result.insert(QStringLiteral("wp_stats"), perWorkplace);
    result.insert(QStringLiteral("dynamic_day"), perDay);
    result.insert(QStringLiteral("dynamic_hour"), perHour);
    return result;
}

} // namespace DemoReports
