#pragma once

// The filter of the call-statistics screens. Its report periods key the
// database's report cache too, so they live here, below both.
struct AnalyticsFilterData
{
    // The values travel as int in settings, database rows and QML.
    enum Range {
        Invalid = -1,
        Today = 0,
        Yesterday = 1,
        ThisWeek = 2,
        LastWeek = 3,
        ThisMonth = 4,
        LastMonth = 5,
    };
};
