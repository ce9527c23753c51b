#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The shared connections, and the filter popping itself off the main stack
// and showing its notices through the application's alert pop-up.
class AnalyticsFilter : public Base
{
public:
    explicit AnalyticsFilter(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
