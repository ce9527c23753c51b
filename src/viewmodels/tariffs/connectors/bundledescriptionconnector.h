#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// A bundle's description page needs the shared connections only.
class BundleDescription : public Base
{
public:
    explicit BundleDescription(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
