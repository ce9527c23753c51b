#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The call-recording service page: it closes at once (without a transition), its alerts go to the application
// window and its portal links to the main window.
class ServiceRecords : public Base
{
public:
    explicit ServiceRecords(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
