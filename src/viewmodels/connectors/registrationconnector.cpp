/*
 * Connects the registration page: cancel goes to the application router, close pops the main
 * stack, and alerts go to attention2.
 */
#include "registrationconnector.h"

#include "registrationviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Registration::Registration(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Registration *>(viewModel);
    auto *application = WireFrame::Application::instance();
    using VM = ViewModel::Registration;
    // Cancelling reaches the application router's abortRegistration, apart from the hideMe close
    // below.
    QObject::connect(screen, &VM::registrationCanceled, application,
                     &WireFrame::Application::abortRegistration);
    QObject::connect(screen, &VM::hideMe, WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention, application, &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
