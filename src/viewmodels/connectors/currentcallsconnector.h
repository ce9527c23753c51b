#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The in-call screen asks the main window for its return-to-call bar and
// its contacts tab; the DTMF router hands it the digits a dialler stored.
class CurrentCalls : public Base
{
public:
    explicit CurrentCalls(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
