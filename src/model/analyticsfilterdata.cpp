/*
 * Turns a report range into its first and last calendar day and its translated display name, and
 * registers the shared filter pointer for the meta-type system. The one-argument date helper reads
 * the local date and passes it to the two-argument one, which does all the arithmetic.
 */
#include "analyticsfilterdata.h"

#include "typeregistrars.h"

#include <QCoreApplication>

namespace {
// QML properties and queued signals carry the shared filter under this name.
const TypeRegistrar<AnalyticsFilterDataPtr> s_filterRegistrar("AnalyticsFilterDataPtr");
} // namespace

QPair<QDate, QDate> AnalyticsFilterData::datesForRange(Range range)
{
    return datesForRange(range, QDate::currentDate());
}

QPair<QDate, QDate> AnalyticsFilterData::datesForRange(Range range, const QDate &today)
{
    switch (range) {
    case Today:
        return {today, today};
    case Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case ThisWeek:
        // dayOfWeek runs from 1 (Monday) to 7, so from Wednesday the 10th it steps back two days
        // to Monday the 8th.
        return {today.addDays(-(today.dayOfWeek() - 1)), today};
    case LastWeek: {
        // Steps back over this week's days plus seven: from Wednesday the 10th (day 3), nine days
        // back is Monday the 1st, and the range ends Sunday the 7th.
        const QDate monday = today.addDays(-(today.dayOfWeek() + 6));
        return {monday, monday.addDays(6)};
    }
    case ThisMonth:
        return {today.addDays(-(today.day() - 1)), today};
    case LastMonth: {
        // From March 15th, fifteen days back is the last day of February, and that month's length
        // gives its first day.
        const QDate lastOfPrevious = today.addDays(-today.day());
        const QDate first = lastOfPrevious.addDays(-(lastOfPrevious.daysInMonth() - 1));
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    case Invalid:
        break;
    }
    // Invalid and any int outside the enum end here.
    return {QDate(), QDate()};
}

QString AnalyticsFilterData::nameForRange(Range range)
{
    switch (range) {
    case Today:
        return QCoreApplication::translate("QObject", "Today");
    case Yesterday:
        return QCoreApplication::translate("QObject", "Yesterday");
    case ThisWeek:
        return QCoreApplication::translate("QObject", "This Week");
    case LastWeek:
        return QCoreApplication::translate("QObject", "Last Week");
    case ThisMonth:
        return QCoreApplication::translate("QObject", "This Month");
    case LastMonth:
        return QCoreApplication::translate("QObject", "Last Month");
    case Invalid:
        break;
    }
    return QCoreApplication::translate("QObject", "Invalid value");
}
