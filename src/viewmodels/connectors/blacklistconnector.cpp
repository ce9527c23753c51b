/*
 * Connects the blacklist screen's hideMe to a pop of the main page stack, and its attention signal
 * to the application window.
 */
#include "blacklistconnector.h"

#include "blacklistviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Blacklist::Blacklist(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::BlackList *>(viewModel);
    QObject::connect(screen, &ViewModel::BlackList::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    // The screen's attention signal lands on attention2, not on the window's attention.
    QObject::connect(screen, &ViewModel::BlackList::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
