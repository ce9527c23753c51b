#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The main router's requests come out of the main view model to the main
// page; the main page's alerts and tab selections go out to the routers.
class Main : public Base
{
public:
    explicit Main(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
