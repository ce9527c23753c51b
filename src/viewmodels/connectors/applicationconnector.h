#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The application router's requests come out of the application view model
// to the window; deep links go the other way, to the main view model.
class Application : public Base
{
public:
    explicit Application(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
