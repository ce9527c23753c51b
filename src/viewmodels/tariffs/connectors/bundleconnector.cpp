/*
 * Makes the current-bundle page's hideMe() pop the main wireframe stack, on top of the base
 * connector's shared connections.
 */
#include "bundleconnector.h"

#include "bundleviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Bundle::Bundle(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::BundleModel *>(viewModel);
    QObject::connect(screen, &ViewModel::BundleModel::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
}

} // namespace WireFrameConnector
