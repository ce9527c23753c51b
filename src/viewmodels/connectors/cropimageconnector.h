#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The crop page closes by a pop of the main page stack; its alerts go to the
// window.
class CropImage : public Base
{
public:
    explicit CropImage(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
