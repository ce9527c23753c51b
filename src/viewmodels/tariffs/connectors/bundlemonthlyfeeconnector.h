#pragma once

#include "connectors/wireframeconnectorbase.h"

namespace WireFrameConnector {

// The monthly fee needs the shared connections only.
class BundleMonthlyFee : public Base
{
public:
    explicit BundleMonthlyFee(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
