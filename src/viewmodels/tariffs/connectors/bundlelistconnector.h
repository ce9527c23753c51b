#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The bundles on offer pop themselves off the main stack and ask for their
// confirmations through the application's alert pop-up.
class BundleList : public Base
{
public:
    explicit BundleList(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
