#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The payments page closes by popping the main page stack, raises its alerts
// through the application router and hears of a finished card payment from
// the main router.
class Payments : public Base
{
public:
    explicit Payments(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
