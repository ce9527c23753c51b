#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The settings page closes by popping the main page stack.
class Settings : public Base
{
public:
    explicit Settings(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
