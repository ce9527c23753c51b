#include "reportschartrangesetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ReportsChartRangeSetter::IA_ReportsChartRangeSetter(int range)
    : m_range(range)
{ }

void IA_ReportsChartRangeSetter::run(Settings &settings)
{
    settings.setReportsChartRangeId(m_range);
    emit done();
}

} // namespace Interactor::Action
