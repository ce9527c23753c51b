/*
 * Connects a small page to both routers: close pops the main stack, and its two alert kinds go to
 * attention2parent and attention3 on the application router.
 */
#include "simpleconnector.h"

#include "simpleviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Simple::Simple(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Simple *>(viewModel);
    auto *main = WireFrame::Main::instance();
    auto *application = WireFrame::Application::instance();
    QObject::connect(screen, &ViewModel::Simple::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::Simple::attention2, application,
                     &WireFrame::Application::attention2parent);
    QObject::connect(screen, &ViewModel::Simple::attention3, application,
                     &WireFrame::Application::attention3);
    // The rate-the-app request goes through the main router, which the main connector forwards to
    // the main page's showRateAppScreen.
    QObject::connect(screen, &ViewModel::Simple::showRateAppScreen, main,
                     &WireFrame::Main::showRateAppScreen);
}

} // namespace WireFrameConnector
