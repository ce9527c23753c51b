#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The numbers page closes by popping the main page stack and raises its
// alerts through the application router; every finished purchase makes it
// load the list again.
class Numbers : public Base
{
public:
    explicit Numbers(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
