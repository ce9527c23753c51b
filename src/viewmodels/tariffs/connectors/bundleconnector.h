#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The current bundle's description pops itself off the main stack.
class Bundle : public Base
{
public:
    explicit Bundle(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
