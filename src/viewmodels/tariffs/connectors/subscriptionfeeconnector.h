#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The fee's breakdown pops itself off the main stack.
class SubscriptionFee : public Base
{
public:
    explicit SubscriptionFee(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
