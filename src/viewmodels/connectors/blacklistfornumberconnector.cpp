/*
 * Connects one number's blacklist screen: hideMe pops the main page stack, and its attention
 * signal goes to the application window.
 */
#include "blacklistfornumberconnector.h"

#include "blacklistfornumberviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

BlacklistForNumber::BlacklistForNumber(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // The cast gives null for any other view model type, and then neither connection is made.
    auto *screen = qobject_cast<ViewModel::BlacklistForNumber *>(viewModel);
    QObject::connect(screen, &ViewModel::BlacklistForNumber::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::BlacklistForNumber::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
