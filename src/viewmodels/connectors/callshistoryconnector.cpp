/*
 * Connects the cloud calls tab: hideMe pops the main page stack, alerts go to the application
 * window, and portal requests and the unseen missed-call count go to the main window.
 */
#include "callshistoryconnector.h"

#include "callshistoryviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

CallsHistory::CallsHistory(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::CallsHistory;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    QObject::connect(screen, &VM::openWebPortal, main, &WireFrame::Main::openWebPortal);
    // The count reaches the main window with its int argument unchanged.
    QObject::connect(screen, &VM::sendMissedUnreadCallsCountChanged, main,
                     &WireFrame::Main::sendMissedUnreadCallsCountChanged);
}

} // namespace WireFrameConnector
