/*
 * Gives the six report periods as picker rows with translated names, and their fixed English names
 * for usage events.
 */
#include "reportranges.h"

#include "analyticsfilterdata.h"

#include <QLoggingCategory>

namespace ReportRanges {

QList<DrumListModel::Row> pickerRows()
{
    QList<DrumListModel::Row> rows;
    // Each row's value is the range number as text, in range order.
    for (int range = AnalyticsFilterData::Today; range <= AnalyticsFilterData::LastMonth; ++range)
        rows << DrumListModel::Row(QString::number(range),
                                   AnalyticsFilterData::nameForRange(AnalyticsFilterData::Range(range)));
    return rows;
}

QString englishName(uint rangeId)
{
    static const char *const names[] = {"Today",     "Yesterday",  "This Week",
                                        "Last Week", "This Month", "Last Month"};
    // An unsigned id has no negative case, so one upper-bound check rejects every bad value.
    if (rangeId >= std::size(names)) {
        qWarning("invalid range value");
        return {};
    }
    return QString::fromLatin1(names[rangeId]);
}

} // namespace ReportRanges
