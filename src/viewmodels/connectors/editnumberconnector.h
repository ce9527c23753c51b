#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The description form closes by popping the main page stack and raises its
// alerts through the application router.
class EditNumber : public Base
{
public:
    explicit EditNumber(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
