/*
 * Emits the plot range id stored in the settings.
 */
#include "reportsplotrangerequester.h"

#include "settings.h"

namespace Interactor::Action {

void IA_ReportsPlotRangeRequester::run(Settings &settings)
{
    emit plotReportRange(settings.reportsPlotRangeId());
}

} // namespace Interactor::Action
