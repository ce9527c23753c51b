/*
 * Emits the chart range id stored in the settings.
 */
#include "reportschartrangerequester.h"

#include "settings.h"

namespace Interactor::Action {

void IA_ReportsChartRangeRequester::run(Settings &settings)
{
    emit chartReportRange(settings.reportsChartRangeId());
}

} // namespace Interactor::Action
