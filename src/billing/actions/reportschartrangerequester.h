#pragma once

#include "familybases.h"

namespace Interactor::Action {

// The report range the charts showed last; -1 when none was stored.
class IA_ReportsChartRangeRequester : public SettingsBase
{
    Q_OBJECT

public:
    IA_ReportsChartRangeRequester() = default;

Q_SIGNALS:
    void chartReportRange(int chartRangeId);

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
