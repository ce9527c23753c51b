#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The profile tab's requests go to the main window (its stack, the contacts
// tab, the number purchase, the account-creation prompt) and its alerts to
// the application window; the return-to-call panel's requests come back.
class Profile : public Base
{
public:
    explicit Profile(ViewModel::Base *viewModel);
};

// The notification cards' page closes itself and opens the number purchase
// or the update through the main window.
class ProfileNotifications : public Base
{
public:
    explicit ProfileNotifications(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
