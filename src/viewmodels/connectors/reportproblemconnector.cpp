/*
 * Sends the problem-report pop-up's alerts to the application router's attention2; the constructor
 * takes the concrete view model type, so no cast is needed.
 */
#include "reportproblemconnector.h"

#include "reportproblemviewmodel.h"
#include "wireframeapplication.h"

namespace WireFrameConnector {

ReportProblem::ReportProblem(ViewModel::ReportProblem *screen)
    : Base(screen)
{
    QObject::connect(screen, &ViewModel::ReportProblem::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
