#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The card-payment page closes by popping the main page stack and reports a
// finished payment to the main router, which tells the payments page.
class PaymentsCard : public Base
{
public:
    explicit PaymentsCard(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
