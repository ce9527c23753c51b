/*
 * Wires the calls tab in both directions. Alerts go out to the application router, and the
 * missed-call count and DTMF digits go to the main and DTMF routers. The tab selection comes back
 * in from the main router.
 */
#include "historyconnector.h"

#include "historyviewmodel.h"
#include "wireframeapplication.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

namespace WireFrameConnector {

History::History(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::History *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::History::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention);
    QObject::connect(screen, &ViewModel::History::sendMissedUnreadCallsCountChanged, main,
                     &WireFrame::Main::sendMissedUnreadCallsCountChanged);
    // This is the only inward connection: the main router relays the tab choice made on the main
    // page.
    QObject::connect(main, &WireFrame::Main::callsHistoryTabSelected, screen,
                     &ViewModel::History::onCallsHistoryTabSelectedInMainView);
    QObject::connect(screen, &ViewModel::History::setDtmfs, WireFrame::Dtmf::instance(),
                     &WireFrame::Dtmf::setDtmf);
}

} // namespace WireFrameConnector
