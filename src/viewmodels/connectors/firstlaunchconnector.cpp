/*
 * Turns the first launch screen's two choices into registration routing on the application window
 * singleton.
 */
#include "firstlaunchconnector.h"

#include "firstlaunchviewmodel.h"
#include "wireframeapplication.h"

namespace WireFrameConnector {

FirstLaunch::FirstLaunch(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::FirstLaunch *>(viewModel);
    auto *router = WireFrame::Application::instance();
    // Choosing an existing account is sent as abortRegistration, which the application connector
    // maps to proceedToActivation.
    QObject::connect(screen, &ViewModel::FirstLaunch::existingAccountClicked, router,
                     &WireFrame::Application::abortRegistration);
    // A new account starts registration, which the application connector maps to
    // proceedToRegistration.
    QObject::connect(screen, &ViewModel::FirstLaunch::newAccountClicked, router,
                     &WireFrame::Application::startRegistration);
}

} // namespace WireFrameConnector
