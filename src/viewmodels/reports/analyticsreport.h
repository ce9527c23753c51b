#pragma once

#include "analyticstablemodel.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// Reading a call-statistics report. A count is a JSON number or a numeric
// text; a missing one is 0, anything else makes the report unreadable.
namespace AnalyticsReport {

struct Counts
{
    int incoming = 0;
    int outgoing = 0;
    int missed = 0;
    bool any() const { return incoming > 0 || outgoing > 0 || missed > 0; }
};

// Thrown for a value that is no count.
struct Unreadable
{
    QString member;
};

// Answered incoming, outgoing and missed incoming calls of a report, or of
// one of its per-workplace or per-step entries.
Counts countsOf(const QJsonObject &entry);
// A member of "counts" in seconds.
qint64 secondsOf(const QJsonObject &report, const QString &member);
// The per-workplace rows of "wp_stats", in key order: entries without a
// workplace or without calls are left out, and those of no known workplace
// are merged into one "Other calls" row at the end. names: workplace names
// by id, for entries that bring none.
QList<AnalyticsTableModel::Row> workplaceRows(const QJsonObject &report,
                                              const QHash<QString, QString> &names);

// "hh:mm " of seconds; the hours grow beyond two digits past 99 hours.
QString hoursAndMinutes(qint64 seconds);
// "mm:ss " of seconds; the minutes count the hours too.
QString minutesAndSeconds(qint64 seconds);

} // namespace AnalyticsReport
