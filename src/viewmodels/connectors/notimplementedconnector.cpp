/*
 * Routes the placeholder screen's alert to the application router's attention handler, on top of
 * the base connections every screen receives.
 */
#include "notimplementedconnector.h"

#include "notimplementedviewmodel.h"
#include "wireframeapplication.h"

namespace WireFrameConnector {

NotImplemented::NotImplemented(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::NotImplemented *>(viewModel);
    QObject::connect(screen, &ViewModel::NotImplemented::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention);
}

} // namespace WireFrameConnector
