#pragma once

#include <QDate>
#include <QMetaType>
#include <QPair>
#include <QSharedPointer>
#include <QString>

// The filter of the call-statistics screens. Its report periods key the
// database's report cache too, so they live here, below both. The screens
// hand one shared filter to each other, so a change made through one holder
// is seen by all; it is used in the GUI thread only, and actions get copies
// of its values.
struct AnalyticsFilterData
{
    // The values travel as int in settings, database rows and QML; a range
    // picker's row is the range's value.
    enum Range {
        Invalid = -1,
        Today = 0,
        Yesterday = 1,
        ThisWeek = 2,
        LastWeek = 3,
        ThisMonth = 4,
        LastMonth = 5,
    };

    // First and last day of the chart range, kept for the holders' copies.
    QDate dateFrom;
    QDate dateTo;
    // Empty: the user's own figures, or the whole company for an administrator.
    QString workplaceId;
    // Also count the calls of deleted users.
    bool countDeleted = false;
    // Period of the call counts, the time tiles and the per-workplace table.
    Range chartRange = Today;
    // Period of the call-dynamics plot.
    Range plotRange = ThisWeek;

    // First and last day of the range as of today's local date; two null
    // dates for a value outside the six ranges.
    static QPair<QDate, QDate> datesForRange(Range range);
    static QPair<QDate, QDate> datesForRange(Range range, const QDate &today);
    // The translated display name.
    static QString nameForRange(Range range);
};

using AnalyticsFilterDataPtr = QSharedPointer<AnalyticsFilterData>;

Q_DECLARE_METATYPE(AnalyticsFilterDataPtr)
