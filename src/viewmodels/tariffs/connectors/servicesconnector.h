#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The services overview pops itself off the main stack and can show the
// company's workplaces on the contacts tab.
class Services : public Base
{
public:
    explicit Services(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
