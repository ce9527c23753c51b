/*
 * Makes the services page's hideMe() pop the main stack and its showWorkplaces() switch to the
 * contacts tab. The base connector adds its shared connections.
 */
#include "servicesconnector.h"

#include "servicesviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Services::Services(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Services *>(viewModel);
    auto *router = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::Services::hideMe, router, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::Services::showWorkplaces, router, &WireFrame::Main::showContactsTab);
}

} // namespace WireFrameConnector
