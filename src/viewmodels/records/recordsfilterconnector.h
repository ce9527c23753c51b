#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The call-records filter page: it closes on the main page stack and its alerts go to the application window.
class RecordsFilter : public Base
{
public:
    explicit RecordsFilter(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
