/*
 * Links the in-call screen both ways. Its requests to show or hide the return-to-call bar and to
 * add a line go to the main window. Digits from the DTMF singleton flow into the screen.
 */
#include "currentcallsconnector.h"

#include "currentcallsviewmodel.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

namespace WireFrameConnector {

CurrentCalls::CurrentCalls(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::CurrentCalls *>(viewModel);
    auto *main = WireFrame::Main::instance();
    auto *dtmf = WireFrame::Dtmf::instance();
    using VM = ViewModel::CurrentCalls;
    // Show and hide are separate signals, each mapped to its own main window slot.
    QObject::connect(screen, &VM::showReturnToCallFrame, main, &WireFrame::Main::showReturnToCallFrame);
    QObject::connect(screen, &VM::hideReturnToCallFrame, main, &WireFrame::Main::hideReturnToCallFrame);
    // The bar goes with the screen, however the screen ends.
    QObject::connect(screen, &QObject::destroyed, main, &WireFrame::Main::hideReturnToCallFrame);
    // Opposite direction: the DTMF singleton's dtmfChanged feeds the screen's setDtmfs.
    QObject::connect(dtmf, &WireFrame::Dtmf::dtmfChanged, screen, &VM::setDtmfs);
    // Adding a line opens the main window's contacts tab.
    QObject::connect(screen, &VM::addLineClicked, main, &WireFrame::Main::showContactsTab);
}

} // namespace WireFrameConnector
