#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The cloud calls tab: closing goes to the main page stack, alerts to the
// application window, portal links and the missed-call count to the main
// window.
class CallsHistory : public Base
{
public:
    explicit CallsHistory(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
