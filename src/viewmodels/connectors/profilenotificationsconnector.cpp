/*
 * Routes the notifications page's close, number-choice and update requests to the main router,
 * which the main connector passes on to the main page.
 */
#include "profilenotificationsconnector.h"

#include "profilenotificationsviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

ProfileNotifications::ProfileNotifications(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::ProfileNotifications *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::ProfileNotifications::hideMe, main, &WireFrame::Main::popFromStack);
    // A differently named screen signal maps onto startPhoneSelection, the same request the
    // profile page sends.
    QObject::connect(screen, &ViewModel::ProfileNotifications::showChooseNumberView, main,
                     &WireFrame::Main::startPhoneSelection);
    QObject::connect(screen, &ViewModel::ProfileNotifications::startAppUpdate, main,
                     &WireFrame::Main::updateApplication);
}

} // namespace WireFrameConnector
