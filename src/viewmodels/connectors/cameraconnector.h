#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The capture page closes by a pop of the main page stack; its alerts go to
// the window.
class Camera : public Base
{
public:
    explicit Camera(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
