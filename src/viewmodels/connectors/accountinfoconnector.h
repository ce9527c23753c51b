#pragma once

#include "wireframeconnectorbase.h"

namespace ViewModel {
class AccountInfo;
}

namespace WireFrameConnector {

// The account page closes by popping the main page stack; its alerts go to
// the application window, and it opens the choice of the company's number
// and the web portal through the main router.
class AccountInfo : public Base
{
public:
    explicit AccountInfo(ViewModel::AccountInfo *screen);
};

} // namespace WireFrameConnector
