/*
 * Connects the analytics filter screen's own hideMe signal to popping the main page stack and its
 * attention2 notices to the application's alert pop-up, through the filter view model's signals.
 */
#include "analyticsfilterconnector.h"

#include "analyticsfilterviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

AnalyticsFilter::AnalyticsFilter(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::AnalyticsFilter *>(viewModel);
    QObject::connect(screen, &ViewModel::AnalyticsFilter::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::AnalyticsFilter::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
