#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The contacts tab's alerts go to the window; the DTMF tail of a call it
// places waits in the DTMF router.
class Contacts : public Base
{
public:
    explicit Contacts(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
