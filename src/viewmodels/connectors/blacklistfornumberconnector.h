#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// One number's blacklist closes through the main page stack and raises its
// confirmation and retry alerts in the application window.
class BlacklistForNumber : public Base
{
public:
    explicit BlacklistForNumber(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
