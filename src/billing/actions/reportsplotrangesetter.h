#pragma once

#include "reportsrangesetter.h"

namespace Interactor::Action {

// The range of the call-dynamics plot.
class IA_ReportsPlotRangeSetter : public ReportsRangeSetter
{
    Q_OBJECT

public:
    explicit IA_ReportsPlotRangeSetter(int range);
};

} // namespace Interactor::Action
