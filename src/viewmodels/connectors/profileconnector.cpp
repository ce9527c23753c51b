/*
 * Wires the profile view model to both routers in both directions. Requests go out to the main
 * router and alerts to the application router, and the return-to-call frame state comes back in.
 */
#include "profileconnector.h"

#include "profileviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Profile::Profile(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Profile *>(viewModel);
    auto *main = WireFrame::Main::instance();
    auto *application = WireFrame::Application::instance();
    QObject::connect(screen, &ViewModel::Profile::hideMe, main, &WireFrame::Main::popFromStack);
    // Profile alerts go to attention2parent, not to the plain attention2 that other pages use.
    QObject::connect(screen, &ViewModel::Profile::attention2, application,
                     &WireFrame::Application::attention2parent);
    QObject::connect(screen, &ViewModel::Profile::attention3, application,
                     &WireFrame::Application::attention3);
    QObject::connect(screen, &ViewModel::Profile::startPhoneSelection, main,
                     &WireFrame::Main::startPhoneSelection);
    // The profile's workplaces request is answered by the main router showing the contacts tab.
    QObject::connect(screen, &ViewModel::Profile::showWorkplaces, main, &WireFrame::Main::showContactsTab);
    QObject::connect(screen, &ViewModel::Profile::showAccountCreationPrompt, main,
                     &WireFrame::Main::showAccountCreationPrompt);
    // Both this page and the main page receive the frame signals, so the profile shows or hides
    // the frame together with the main page.
    QObject::connect(main, &WireFrame::Main::showReturnToCallFrame, screen,
                     &ViewModel::Profile::showReturnToCallFrame);
    QObject::connect(main, &WireFrame::Main::hideReturnToCallFrame, screen,
                     &ViewModel::Profile::hideReturnToCallFrame);
}

} // namespace WireFrameConnector
