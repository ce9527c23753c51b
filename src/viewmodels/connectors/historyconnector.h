#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The calls tab: its alerts go to the application window, its missed-call
// count to the main window's badge, the DTMF tail of a call back to the DTMF
// router; the main window's choice of the tab comes back to it.
class History : public Base
{
public:
    explicit History(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
