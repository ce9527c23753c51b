/*
 * Stores a chart range through Settings::setReportsChartRangeId by way of the shared
 * ReportsRangeSetter.
 */
#include "reportschartrangesetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ReportsChartRangeSetter::IA_ReportsChartRangeSetter(int range)
    : ReportsRangeSetter(range, &Settings::setReportsChartRangeId)
{ }

} // namespace Interactor::Action
