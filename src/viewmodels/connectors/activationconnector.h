#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The sign-in screen's alerts, its request for the self-registration page and
// its zone changes go to the application window.
class Activation : public Base
{
public:
    explicit Activation(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
