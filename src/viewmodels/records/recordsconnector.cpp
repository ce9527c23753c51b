/*
 * Connects the records view model's hideMe to the main window's popFromStack, its attention2
 * alerts to the application window, and its openWebPortal requests to the main window's portal
 * opener.
 */
#include "recordsconnector.h"

#include "recordsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Records::Records(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Records *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::Records::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::Records::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    QObject::connect(screen, &ViewModel::Records::openWebPortal, main, &WireFrame::Main::openWebPortal);
}

} // namespace WireFrameConnector
