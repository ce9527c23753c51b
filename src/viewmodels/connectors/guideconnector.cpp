/*
 * Joins the feature tour's close request to the main router's pop, so closing the tour removes the
 * top page of the main stack.
 */
#include "guideconnector.h"

#include "guideviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Guide::Guide(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Guide *>(viewModel);
    QObject::connect(screen, &ViewModel::Guide::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
}

} // namespace WireFrameConnector
