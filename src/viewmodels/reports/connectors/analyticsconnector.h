#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The screen pops itself off the main stack and shows its notices through
// the application's alert pop-up.
class Analytics : public Base
{
public:
    explicit Analytics(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
