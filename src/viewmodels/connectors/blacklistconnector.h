#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The blacklist screen closes through the main page stack and raises its
// confirmation and retry alerts in the application window.
class Blacklist : public Base
{
public:
    explicit Blacklist(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
