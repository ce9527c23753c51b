/*
 * Stores a plot range through Settings::setReportsPlotRangeId by way of the shared
 * ReportsRangeSetter.
 */
#include "reportsplotrangesetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ReportsPlotRangeSetter::IA_ReportsPlotRangeSetter(int range)
    : ReportsRangeSetter(range, &Settings::setReportsPlotRangeId)
{ }

} // namespace Interactor::Action
