#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The feature tour closes itself by popping the main page stack.
class Guide : public Base
{
public:
    explicit Guide(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
