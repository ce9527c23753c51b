#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// A contact row's call hands the digits after the number's comma to the DTMF
// router, where the in-call screen takes them once the call connects.
class ListDelegateExtension : public Base
{
public:
    explicit ListDelegateExtension(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
