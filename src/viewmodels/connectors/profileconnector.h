#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The profile's alerts go to the application window, its number purchase,
// contacts and account-creation requests to the main router, and the main
// router's return-to-call frame comes back to it.
class Profile : public Base
{
public:
    explicit Profile(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
