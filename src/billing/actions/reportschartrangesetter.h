#pragma once

#include "reportsrangesetter.h"

namespace Interactor::Action {

// The range of the call counts, time tiles and per-workplace table.
class IA_ReportsChartRangeSetter : public ReportsRangeSetter
{
    Q_OBJECT

public:
    explicit IA_ReportsChartRangeSetter(int range);
};

} // namespace Interactor::Action
