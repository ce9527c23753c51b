/*
 * Makes the bundle-list page's hideMe() pop the main stack and routes its attention() requests to
 * the application's attention2(). These connections come on top of the base connector's shared
 * ones.
 */
#include "bundlelistconnector.h"

#include "bundlelistviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

BundleList::BundleList(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::BundleList *>(viewModel);
    QObject::connect(screen, &ViewModel::BundleList::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::BundleList::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
