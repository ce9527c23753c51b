#pragma once

#include "wireframeconnectorbase.h"

namespace WireFrameConnector {

// The card closes by a pop of the main page stack; its alerts go to the
// window; the DTMF tail of a call it places waits in the DTMF router.
class ContactProfile : public Base
{
public:
    explicit ContactProfile(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
