#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// A cancelled self-registration returns the window to the sign-in page; the
// registration page's alerts open over the window.
class Registration : public Base
{
public:
    explicit Registration(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
