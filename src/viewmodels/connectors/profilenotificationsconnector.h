#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The notifications page closes by popping the main page stack; its cards
// start the number choice and the update through the main router.
class ProfileNotifications : public Base
{
public:
    explicit ProfileNotifications(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
