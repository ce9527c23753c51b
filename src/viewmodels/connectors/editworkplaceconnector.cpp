/*
 * Connects the workplace form's request to rate the app to the main window.
 */
#include "editworkplaceconnector.h"

#include "editworkplaceviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

EditWorkplace::EditWorkplace(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // The cast is done inline, so a view model of another type leaves the request unconnected.
    QObject::connect(qobject_cast<ViewModel::EditWorkplace *>(viewModel),
                     &ViewModel::EditWorkplace::showRateAppScreen, WireFrame::Main::instance(),
                     &WireFrame::Main::showRateAppScreen);
}

} // namespace WireFrameConnector
