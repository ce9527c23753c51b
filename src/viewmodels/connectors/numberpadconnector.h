#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The number pad's key tones and alerts go to the application window, the
// DTMF tail of a dialled number to the DTMF router, and its prompt for a full
// account to the main window.
class NumberPad : public Base
{
public:
    explicit NumberPad(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
