#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// A list of service numbers of one kind closes by popping the main page
// stack and loads its list again whenever a purchase finished.
class ServiceNumbers : public Base
{
public:
    explicit ServiceNumbers(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
