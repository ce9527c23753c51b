#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// A contact's calls page closes by popping the main page stack.
class ContactCallsHistory : public Base
{
public:
    explicit ContactCallsHistory(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
