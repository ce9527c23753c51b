/*
 * Connects the page-level signals of a ServiceRecords view model to the application. hideMe pops
 * the page off the main stack at once, attention2 goes to the application's own attention2, and
 * openWebPortal goes to the main window.
 */
#include "servicerecordsconnector.h"

#include "servicerecordsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

ServiceRecords::ServiceRecords(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // The cast gives null when viewModel is not a ServiceRecords.
    auto *screen = qobject_cast<ViewModel::ServiceRecords *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::ServiceRecords::hideMe, main,
                     &WireFrame::Main::popFromStackImmediate);
    QObject::connect(screen, &ViewModel::ServiceRecords::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    QObject::connect(screen, &ViewModel::ServiceRecords::openWebPortal, main,
                     &WireFrame::Main::openWebPortal);
}

} // namespace WireFrameConnector
