#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The placeholder screen's alert.
class NotImplemented : public Base
{
public:
    explicit NotImplemented(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
