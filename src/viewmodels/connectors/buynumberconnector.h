#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The purchase page closes by popping the main page stack; a finished
// purchase makes every open number list load again and shows the success
// page.
class BuyNumber : public Base
{
public:
    explicit BuyNumber(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
