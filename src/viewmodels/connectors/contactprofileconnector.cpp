/*
 * Connects the contact card. Closing pops the main page stack, both of its alert signals go to the
 * application window, and the DTMF digits of a call it places go to the DTMF singleton.
 */
#include "contactprofileconnector.h"

#include "contactprofileviewmodel.h"
#include "wireframeapplication.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

namespace WireFrameConnector {

ContactProfile::ContactProfile(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::ContactProfile;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *application = WireFrame::Application::instance();
    QObject::connect(screen, &VM::hideMe, WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    // Both attention and attention2 from the card end at the window's attention2.
    QObject::connect(screen, &VM::attention, application, &WireFrame::Application::attention2);
    QObject::connect(screen, &VM::attention2, application, &WireFrame::Application::attention2);
    // The digits go to the DTMF singleton's setDtmf; the in-call connector links that singleton's
    // dtmfChanged to the call screen.
    QObject::connect(screen, &VM::setDtmfs, WireFrame::Dtmf::instance(), &WireFrame::Dtmf::setDtmf);
}

} // namespace WireFrameConnector
