#pragma once

#include "wireframeconnectorbase.h"

namespace ViewModel {
class Support;
}

namespace WireFrameConnector {

// The support page closes by popping the main page stack; its alerts go to
// the application window.
class Support : public Base
{
public:
    explicit Support(ViewModel::Support *screen);
};

} // namespace WireFrameConnector
