#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// A small page's close request pops the main page stack; its alerts and its
// rate-the-app request go to the windows.
class Simple : public Base
{
public:
    explicit Simple(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
