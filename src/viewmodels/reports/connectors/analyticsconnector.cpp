/*
 * Connects the analytics screen's hideMe to popping the main page stack and its attention2 notices
 * to the application's alert pop-up; these connections outlast the connector object itself.
 */
#include "analyticsconnector.h"

#include "analyticsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Analytics::Analytics(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Analytics *>(viewModel);
    QObject::connect(screen, &ViewModel::Analytics::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::Analytics::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
