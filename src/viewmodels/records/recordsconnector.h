#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The call-records page: it closes on the main page stack, its alerts go to the application window and its
// portal links to the main window.
class Records : public Base
{
public:
    explicit Records(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
