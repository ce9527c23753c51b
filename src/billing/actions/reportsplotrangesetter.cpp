#include "reportsplotrangesetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ReportsPlotRangeSetter::IA_ReportsPlotRangeSetter(int range)
    : m_range(range)
{ }

void IA_ReportsPlotRangeSetter::run(Settings &settings)
{
    settings.setReportsPlotRangeId(m_range);
    emit done();
}

} // namespace Interactor::Action
