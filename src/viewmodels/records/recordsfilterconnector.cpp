/*
 * Connects the records filter view model's hideMe to the main window's popFromStack and its
 * attention2 alerts to the application window's attention2; nothing else of the page is wired
 * here.
 */
#include "recordsfilterconnector.h"

#include "recordsfilterviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

RecordsFilter::RecordsFilter(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::RecordsFilter *>(viewModel);
    QObject::connect(screen, &ViewModel::RecordsFilter::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::RecordsFilter::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
