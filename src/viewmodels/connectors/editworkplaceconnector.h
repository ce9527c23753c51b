#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The workplace form's rate-the-app request goes to the main window.
class EditWorkplace : public Base
{
public:
    explicit EditWorkplace(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
