#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The first start's choice goes to the application window: the sign-in page
// or the operator's sign-up page.
class FirstLaunch : public Base
{
public:
    explicit FirstLaunch(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
