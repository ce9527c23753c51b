#pragma once

#include "familybases.h"

namespace Interactor::Action {

// The report range the call-dynamics plot showed last; -1 when none was stored.
class IA_ReportsPlotRangeRequester : public SettingsBase
{
    Q_OBJECT

public:
    IA_ReportsPlotRangeRequester() = default;

Q_SIGNALS:
    void plotReportRange(int plotRangeId);

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
