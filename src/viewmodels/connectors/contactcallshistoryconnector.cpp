/*
 * Connects a contact's calls page to a pop of the main page stack.
 */
#include "contactcallshistoryconnector.h"

#include "contactcallshistoryviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

ContactCallsHistory::ContactCallsHistory(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // A view model of any other type gives null here, and nothing is wired.
    auto *screen = qobject_cast<ViewModel::ContactCallsHistory *>(viewModel);
    QObject::connect(screen, &ViewModel::ContactCallsHistory::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
}

} // namespace WireFrameConnector
