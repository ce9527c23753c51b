/*
 * Connects the support page, typed directly as the support view model: close pops the main stack,
 * and alerts go to the application router's attention2.
 */
#include "supportconnector.h"

#include "supportviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Support::Support(ViewModel::Support *screen)
    : Base(screen)
{
    QObject::connect(screen, &ViewModel::Support::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::Support::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
