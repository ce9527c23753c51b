#pragma once

#include "wireframeconnectorbase.h"

namespace ViewModel {
class ReportProblem;
}

namespace WireFrameConnector {

// The problem-report pop-up's alerts (file size, photo access) go to the
// application window.
class ReportProblem : public Base
{
public:
    explicit ReportProblem(ViewModel::ReportProblem *screen);
};

} // namespace WireFrameConnector
